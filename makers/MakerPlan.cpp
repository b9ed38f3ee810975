#include "makers/MakerPlan.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/Ascii.h"

namespace makers {

namespace {

using layers::FunctionKind;
using layers::LayerFunction;

void ReplaceAll(std::string& text, std::string_view field, const std::string& value) {
  for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
    text.replace(at, field.size(), value);
}

std::string TwoDigits(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : "、") + n;
  return text;
}

const FunctionRule& RuleOf(const MakerProfile& profile, FunctionKind kind) {
  return profile.rules.at(RuleIndex(kind));
}

// How the checks name what is missing: the maker's own name without the board
// ("GKO" of "{board}.GKO"), else the function's Chinese name.
std::string MissingName(const MakerProfile& profile, LayerFunction function) {
  const FunctionRule& rule = RuleOf(profile, function.kind);
  if (rule.disposal != Disposal::Name) return layers::FunctionNameChinese(function);
  std::string name = rule.nameTemplate;
  ReplaceAll(name, "{board}", "");
  ReplaceAll(name, "{n}", std::to_string(function.number));
  ReplaceAll(name, "{layer}", std::to_string(function.number + 1));
  if (!name.empty() && (name.front() == '.' || name.front() == '-' || name.front() == '_')) name.erase(0, 1);
  return name;
}

// The files planned under one archive name; names are compared without ASCII case, as the
// makers' systems and Windows do.
struct SharedName {
  std::string archiveName;  // as the first file takes it
  std::vector<std::string> files;
};

std::vector<SharedName> SharedNames(const std::vector<PlannedFile>& files) {
  std::vector<SharedName> names;
  std::map<std::string, std::size_t> index;
  for (const PlannedFile& f : files) {
    if (f.archiveName.empty()) continue;
    const auto [at, fresh] = index.emplace(platform::AsciiUppered(f.archiveName), names.size());
    if (fresh) names.push_back({f.archiveName, {}});
    names[at->second].files.push_back(f.file);
  }
  return names;
}

// Where the profile merges drill files, the Excellon drill files that share a name become
// one; a name shared with a Gerber file or a layer that is no drill stays a conflict.
std::vector<DrillMerge> MergesOf(const MakerProfile& profile, const std::vector<layers::RecognisedFile>& recognised,
                                 const std::vector<PlannedFile>& files) {
  if (profile.drills == DrillRule::Any) return {};
  auto isExcellonDrill = [&](const std::string& file) {
    return std::any_of(recognised.begin(), recognised.end(), [&](const layers::RecognisedFile& r) {
      return r.name == file && r.function.IsDrill() && r.kind == layers::FileKind::Excellon;
    });
  };
  std::vector<DrillMerge> merges;
  for (SharedName& shared : SharedNames(files))
    if (shared.files.size() > 1 && std::all_of(shared.files.begin(), shared.files.end(), isExcellonDrill))
      merges.push_back({shared.archiveName, std::move(shared.files)});
  return merges;
}

class Checker {
 public:
  Checker(const MakerProfile& profile, const std::vector<layers::RecognisedFile>& files,
          const FolderFacts& facts, MakerPlan& plan)
      : profile_(profile), files_(files), facts_(facts), plan_(plan) {}

  void Run() {
    CheckRequiredLayers();
    CheckCopperStack();
    CheckInnerNames();
    CheckRefused();
    CheckUnplaced();
    CheckSharedNames();
    CheckDrills();
  }

 private:
  void Warn(const std::string& text) { plan_.warnings.push_back(profile_.title + text); }

  std::vector<std::string> FilesOf(bool (*test)(LayerFunction)) const {
    std::vector<std::string> names;
    for (const PlannedFile& f : plan_.files)
      if (test(f.function)) names.push_back(f.file);
    return names;
  }

  bool Has(LayerFunction function) const {
    return std::any_of(plan_.files.begin(), plan_.files.end(),
                       [&](const PlannedFile& f) { return f.function == function; });
  }

  void CheckRequiredLayers() {
    for (FunctionKind copper : {FunctionKind::TopCopper, FunctionKind::BottomCopper})
      if (!Has({copper, 0})) Warn("要求铜箔层：缺少 " + MissingName(profile_, {copper, 0}));
    const auto outlines = FilesOf([](LayerFunction f) { return f.kind == FunctionKind::Outline; });
    if (profile_.outline != OutlineRule::Optional && outlines.empty())
      Warn("要求外形层：缺少 " + MissingName(profile_, {FunctionKind::Outline, 0}));
    if (profile_.outline == OutlineRule::ExactlyOne && outlines.size() > 1)
      Warn("只收一个外形层：" + JoinNames(outlines));
    const auto drills = FilesOf([](LayerFunction f) { return f.IsDrill(); });
    if (profile_.drillRequired && drills.empty())
      Warn("要求钻孔文件：缺少 " + MissingName(profile_, {FunctionKind::Drill, 0}));
  }

  // Every inner layer up to the deepest one present, or up to the stack a job file or an
  // X2 attribute states, must be there: a lost inner layer makes a thinner board.
  void CheckCopperStack() {
    int deepest = std::max(facts_.statedCopperLayers - 2, 0);
    for (const PlannedFile& f : plan_.files)
      if (f.function.kind == FunctionKind::InnerCopper) deepest = std::max(deepest, f.function.number);
    for (int n = 1; n <= deepest; ++n)
      if (!Has({FunctionKind::InnerCopper, n}))
        Warn("要求铜箔层齐全：缺少" + layers::FunctionNameChinese({FunctionKind::InnerCopper, n}));
  }

  void CheckInnerNames() {
    for (const layers::RecognisedFile& f : files_) {
      if (f.unnumberedInnerCopper) Warn("无法命名层号不明的内层铜箔：" + f.name);
      if (f.function.kind == FunctionKind::InnerCopper && !ArchiveNameFor(profile_, f.function, "b"))
        Warn("无法命名" + layers::FunctionNameChinese(f.function) + "：" + f.name);
    }
  }

  void CheckRefused() {
    for (const PlannedFile& f : plan_.files)
      if (RuleOf(profile_, f.function.kind).disposal == Disposal::Refuse)
        Warn("不收" + layers::FunctionNameChinese(f.function) + "：" + f.file);
  }

  // A Gerber or drill file whose layer nothing decided would be lost without a word.
  void CheckUnplaced() {
    for (const layers::RecognisedFile& f : files_)
      if (f.kind != layers::FileKind::Other && !f.function.IsKnown() && f.evidence.IsNone() &&
          !f.unnumberedInnerCopper)
        Warn("：图层不明，不放入压缩包：" + f.name);
  }

  // Files that share a name and are not drill files the run merges: one would be lost.
  void CheckSharedNames() {
    for (const SharedName& shared : SharedNames(plan_.files))
      if (shared.files.size() > 1 && !IsMerged(shared.archiveName))
        Warn("：多个文件同名 " + shared.archiveName + "：" + JoinNames(shared.files));
  }

  bool IsMerged(const std::string& archiveName) const {
    return std::any_of(plan_.merges.begin(), plan_.merges.end(),
                       [&](const DrillMerge& m) { return m.archiveName == archiveName; });
  }

  // A merged file is written with a tool table of its own (the merge stops the run where
  // the sizes cannot be found, in comments or anywhere): only files that go in as they are
  // are checked.
  void CheckDrills() {
    if (!profile_.toolTableRequired || !facts_.drillsWithoutToolTable) return;
    for (const layers::RecognisedFile& f : files_)
      if (f.function.IsDrill() && f.kind == layers::FileKind::Excellon && !IsMergedFile(f.name) &&
          facts_.drillsWithoutToolTable(f.name))
        Warn("要求钻孔文件带刀具表：" + f.name + " 没有");
  }

  bool IsMergedFile(const std::string& file) const {
    return std::any_of(plan_.merges.begin(), plan_.merges.end(), [&](const DrillMerge& m) {
      return std::find(m.files.begin(), m.files.end(), file) != m.files.end();
    });
  }

  const MakerProfile& profile_;
  const std::vector<layers::RecognisedFile>& files_;
  const FolderFacts& facts_;
  MakerPlan& plan_;
};

}  // namespace

std::optional<std::string> ArchiveNameFor(const MakerProfile& profile, LayerFunction function,
                                          const std::string& board) {
  const std::size_t index = RuleIndex(function.kind);
  if (index == kNamedFunctionCount) return std::nullopt;
  const FunctionRule& rule = profile.rules[index];
  if (rule.disposal != Disposal::Name) return std::nullopt;
  if (profile.drills == DrillRule::Merged && function.IsDrill() && function.kind != FunctionKind::Drill)
    return ArchiveNameFor(profile, {FunctionKind::Drill, 0}, board);
  if (function.kind == FunctionKind::InnerCopper && (function.number < 1 || function.number > profile.innerLimit))
    return std::nullopt;
  std::string name = rule.nameTemplate;
  ReplaceAll(name, "{n}", std::to_string(function.number));
  ReplaceAll(name, "{layer}", std::to_string(function.number + 1));
  ReplaceAll(name, "{board}", board);  // last: a board name may hold braces of its own
  return name;
}

std::string ArchiveFileName(const MakerProfile& profile, const std::string& board,
                            const platform::LocalDateTime& time) {
  std::string name = profile.archiveTemplate;
  ReplaceAll(name, "{maker}", profile.maker);
  ReplaceAll(name, "{yyyy-mm-dd}",
             std::to_string(time.year) + "-" + TwoDigits(time.month) + "-" + TwoDigits(time.day));
  ReplaceAll(name, "{hhnn}", TwoDigits(time.hour) + TwoDigits(time.minute));
  ReplaceAll(name, "{board}", board);
  return name;
}

MakerPlan PlanForMaker(const MakerProfile& profile, const std::vector<layers::RecognisedFile>& files,
                       const std::string& board, const FolderFacts& facts) {
  MakerPlan plan;
  for (const layers::RecognisedFile& f : files)
    if (f.function.IsKnown())
      plan.files.push_back({f.name, f.function, ArchiveNameFor(profile, f.function, board).value_or("")});
  plan.merges = MergesOf(profile, files, plan.files);
  // Names that differ only in case are one name: the merged file takes the first's spelling.
  for (const DrillMerge& m : plan.merges)
    for (PlannedFile& f : plan.files)
      if (std::find(m.files.begin(), m.files.end(), f.file) != m.files.end()) f.archiveName = m.archiveName;
  Checker(profile, files, facts, plan).Run();
  return plan;
}

int StatedCopperLayers(const layers::RecognisedFile& file) {
  using layers::EvidenceKind;
  const EvidenceKind kind = file.evidence.kind;
  if (kind != EvidenceKind::X2Attribute && kind != EvidenceKind::X2Comment && kind != EvidenceKind::JobFile) return 0;
  for (const std::string& detail : file.evidence.details) {
    const std::size_t at = detail.find("Copper,L");
    if (at == std::string::npos) continue;
    std::size_t i = at + 8;
    int n = 0;
    while (i < detail.size() && detail[i] >= '0' && detail[i] <= '9' && n < 1000) n = n * 10 + (detail[i++] - '0');
    if (detail.compare(i, 4, ",Bot") == 0) return n;
  }
  return 0;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "T<n>" and parameters, one of them the diameter "C<size>".
bool DefinesTool(std::string_view line) {
  if (line.size() < 3 || (line[0] != 'T' && line[0] != 't') || !IsDigit(line[1])) return false;
  for (std::size_t i = 1; i + 1 < line.size(); ++i) {
    const char c = line[i];
    if ((c == 'C' || c == 'c') && (IsDigit(line[i + 1]) || line[i + 1] == '.')) return true;
    if (!IsDigit(c) && c != '.' && c != '-' && c != '+' && std::string_view("FfSsBbHhZz").find(c) == std::string_view::npos)
      return false;
  }
  return false;
}

bool IsCoordinate(std::string_view line) {
  return line.size() >= 2 && (line[0] == 'X' || line[0] == 'Y') && (IsDigit(line[1]) || line[1] == '-' || line[1] == '+');
}

}  // namespace

bool DrillsWithoutToolTable(std::string_view head) {
  bool drills = false;
  std::size_t start = 0;
  while (start < head.size()) {
    const std::size_t end = std::min(head.find('\n', start), head.size());
    std::string_view line = head.substr(start, end - start);
    start = end + 1;
    if (DefinesTool(line)) return false;
    drills = drills || IsCoordinate(line);
  }
  return drills;
}

}  // namespace makers
