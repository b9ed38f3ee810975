#include "makers/ProfileParser.h"

#include <charconv>
#include <optional>
#include <set>
#include <vector>

#include "platform/Ascii.h"

namespace makers {

namespace {

enum class Part { Archive, Require, Names };

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

class Reader {
 public:
  Reader(std::string_view text, const std::string& fileName) : text_(text), file_(fileName) {}

  MakerProfile Read() {
    profile_.source = file_;
    profile_.id = ProfileIdOf(file_);
    if (text_.size() > kMaxProfileBytes) Fail(0, "文件太大（最多 " + std::to_string(kMaxProfileBytes) + " 字节）");
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    std::size_t start = 0;
    while (start <= text_.size()) {
      const std::size_t end = std::min(text_.find('\n', start), text_.size());
      if (++line_ > static_cast<int>(kMaxProfileLines))
        Fail(line_, "行数太多（最多 " + std::to_string(kMaxProfileLines) + " 行）");
      ReadLine(Trim(text_.substr(start, end - start)));
      start = end + 1;
    }
    CheckComplete();
    return profile_;
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& reason) const {
    throw EProfileError(file_ + ":" + std::to_string(line) + ": " + reason);
  }

  void ReadLine(std::string_view line) {
    if (line.empty() || line.front() == '#') return;
    for (unsigned char c : line)
      if (c < 0x20 && c != '\t') Fail(line_, "含有控制字符");
    if (line.front() == '[') return ReadSectionHeader(line);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) Fail(line_, "缺少等号：" + std::string(line));
    const std::string key = platform::AsciiLowered(Trim(line.substr(0, eq)));
    const std::string value(Trim(line.substr(eq + 1)));
    if (key.empty()) Fail(line_, "缺少键名");
    if (!seen_.insert(std::string(PartName()) + "." + key).second) Fail(line_, "重复的键：" + key);
    switch (part_) {
      case Part::Archive: return ReadArchiveKey(key, value);
      case Part::Require: return ReadRequireKey(key, value);
      case Part::Names: return ReadNameKey(key, value);
    }
  }

  const char* PartName() const {
    switch (part_) {
      case Part::Archive: return "";
      case Part::Require: return "require";
      case Part::Names: return "names";
    }
    return "";
  }

  void ReadSectionHeader(std::string_view line) {
    if (line.back() != ']') Fail(line_, "节名缺少 ]：" + std::string(line));
    const std::string name = platform::AsciiLowered(Trim(line.substr(1, line.size() - 2)));
    if (name == "require") {
      part_ = Part::Require;
    } else if (name == "names") {
      part_ = Part::Names;
      namesLine_ = line_;
    } else {
      Fail(line_, "未知的节：" + std::string(line));
    }
    if (!seen_.insert("[" + name + "]").second) Fail(line_, "重复的节：" + std::string(line));
  }

  void ReadArchiveKey(const std::string& key, const std::string& value) {
    if (key == "maker") {
      if (value.empty()) Fail(line_, "maker 不能为空");
      CheckNameText(value, "maker", value);
      profile_.maker = value;
    } else if (key == "title") {
      profile_.title = value;
    } else if (key == "archive") {
      CheckTemplate(value, {"{board}", "{maker}", "{yyyy-mm-dd}", "{hhnn}"}, "archive");
      profile_.archiveTemplate = value;
    } else if (key == "contact-sheet") {
      profile_.contactSheet = YesNo(key, value);
    } else {
      Fail(line_, "未知的键：" + key);
    }
  }

  void ReadRequireKey(const std::string& key, const std::string& value) {
    if (key == "outline") {
      if (value == "exactly-one") profile_.outline = OutlineRule::ExactlyOne;
      else if (value == "yes") profile_.outline = OutlineRule::Required;
      else if (value == "no") profile_.outline = OutlineRule::Optional;
      else Fail(line_, "outline 的值应为 yes、no 或 exactly-one：" + value);
    } else if (key == "drill") {
      profile_.drillRequired = YesNo(key, value);
    } else if (key == "drills") {
      if (value == "any") profile_.drills = DrillRule::Any;
      else if (value == "split") profile_.drills = DrillRule::Split;
      else if (value == "merged") profile_.drills = DrillRule::Merged;
      else Fail(line_, "drills 的值应为 any、split 或 merged：" + value);
    } else if (key == "tool-table") {
      profile_.toolTableRequired = YesNo(key, value);
    } else if (key == "inner-layers") {
      int n = -1;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc() || end != value.data() + value.size() || n < 0 || n > 99)
        Fail(line_, "inner-layers 的值应为 0 到 99：" + value);
      profile_.innerLimit = n;
    } else {
      Fail(line_, "未知的键：" + key);
    }
  }

  void ReadNameKey(const std::string& key, const std::string& value) {
    std::size_t index = 0;
    while (index < kNamedFunctionCount && key != FunctionKey(index)) ++index;
    if (index == kNamedFunctionCount) Fail(line_, "未知的图层：" + key);
    FunctionRule& rule = profile_.rules[index];
    rule.line = line_;
    if (value == "omit") {
      rule.disposal = Disposal::Omit;
    } else if (value == "refuse") {
      rule.disposal = Disposal::Refuse;
    } else {
      const bool inner = key == "inner-copper";
      CheckTemplate(value, inner ? std::vector<std::string>{"{board}", "{n}", "{layer}"}
                                 : std::vector<std::string>{"{board}"},
                    key);
      if (inner && value.find("{n}") == std::string::npos && value.find("{layer}") == std::string::npos)
        Fail(line_, "inner-copper 的名称须含 {n} 或 {layer}：" + value);
      rule.disposal = Disposal::Name;
      rule.nameTemplate = value;
    }
  }

  bool YesNo(const std::string& key, const std::string& value) const {
    if (value == "yes") return true;
    if (value == "no") return false;
    Fail(line_, key + " 的值应为 yes 或 no：" + value);
  }

  // A name lands in one folder: no folder part, nothing a file name cannot hold.
  // shown is the whole value, in which text is the part outside the fields.
  void CheckNameText(const std::string& text, const std::string& key, const std::string& shown) const {
    for (char c : text)
      if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
        Fail(line_, key + " 的名称含有文件名不允许的字符 " + std::string(1, c) + "：" + shown);
  }

  void CheckTemplate(const std::string& value, const std::vector<std::string>& allowed,
                     const std::string& key) const {
    if (value.empty()) Fail(line_, key + " 的名称不能为空");
    std::string literal;
    for (std::size_t i = 0; i < value.size();) {
      if (value[i] == '}') Fail(line_, key + " 的名称中有多余的 }：" + value);
      if (value[i] != '{') {
        literal += value[i++];
        continue;
      }
      const std::size_t close = value.find('}', i);
      if (close == std::string::npos) Fail(line_, key + " 的名称中 { 没有配对的 }：" + value);
      const std::string field = value.substr(i, close - i + 1);
      bool known = false;
      for (const std::string& a : allowed) known = known || a == field;
      if (!known) Fail(line_, key + " 的名称中有未知的字段 " + field);
      i = close + 1;
    }
    CheckNameText(literal, key, value);
  }

  void CheckComplete() const {
    if (profile_.maker.empty()) Fail(line_, "缺少 maker");
    const int where = namesLine_ ? namesLine_ : line_;
    for (std::size_t i = 0; i < kNamedFunctionCount; ++i)
      if (profile_.rules[i].line == 0) Fail(where, std::string("[names] 缺少 ") + FunctionKey(i));
  }

  std::string_view text_;
  std::string file_;
  MakerProfile profile_;
  Part part_ = Part::Archive;
  int line_ = 0;
  int namesLine_ = 0;
  std::set<std::string> seen_;
};

}  // namespace

MakerProfile ParseProfile(std::string_view text, const std::string& fileName) {
  return Reader(text, fileName).Read();
}

std::string ProfileIdOf(const std::string& fileName) {
  std::string name = fileName.substr(fileName.find_last_of("/\\") + 1);
  constexpr std::string_view kExtension = ".profile";
  if (name.size() > kExtension.size() &&
      platform::AsciiLowered(name.substr(name.size() - kExtension.size())) == kExtension)
    name.resize(name.size() - kExtension.size());
  return platform::AsciiLowered(name);
}

}  // namespace makers
