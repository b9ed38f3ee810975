// The focus of this file is whole export folders of sixteen board tools, written from their
// conventions and documented default output (testing/tool-exports, one folder per tool): every
// layer file gets the function it must get, the few that nothing in the folder places stay
// unknown, and drawings, reports, parameter and job files get no layer at all.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "layers/GerberJob.h"
#include "layers/NameConventions.h"
#include "layers/Recognise.h"

namespace layers {
namespace {

const std::vector<std::pair<std::string, std::vector<unsigned char>>> kFolders = {
#include "ToolExportFixtures.inc"
};

struct ExportFile {
  std::string name;
  std::string expected;  // a function, "inner copper ?", "unknown" for a layer nothing places, "none" for no layer
  std::string content;
};

// A fixture: comment lines, then for each file "=== <name> | <function>" and its lines.
std::vector<ExportFile> Parse(const std::vector<unsigned char>& bytes) {
  std::vector<ExportFile> files;
  const std::string text(bytes.begin(), bytes.end());
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.rfind("=== ", 0) == 0) {
      const size_t bar = line.find(" | ");
      files.push_back({line.substr(4, bar - 4), line.substr(bar + 3), ""});
    } else if (!files.empty()) {
      files.back().content += line + "\n";
    }
  }
  return files;
}

bool IsJobFile(const std::string& name) { return name.size() > 7 && name.substr(name.size() - 7) == ".gbrjob"; }

// The folder recognised as RecogniseFolder does it: one name context and the job files of
// the whole folder for every file; the files are small enough to be their own head.
std::vector<RecognisedFile> Recognise(const std::vector<ExportFile>& files) {
  std::vector<std::string> names;
  GerberJobFindings jobs;
  for (const ExportFile& file : files) {
    names.push_back(file.name);
    if (IsJobFile(file.name)) jobs.Add(file.name, file.content);
  }
  const NameContext context = NameContextOf(names);
  std::vector<RecognisedFile> recognised;
  for (const ExportFile& file : files) recognised.push_back(RecogniseContent(file.name, file.content, "", jobs, context));
  return recognised;
}

std::string Described(const RecognisedFile& file) {
  return file.unnumberedInnerCopper ? "inner copper ?" : FunctionName(file.function);
}

TEST(ToolExports, EveryLayerFileGetsItsFunctionAndNoOtherFileALayer) {
  std::set<std::string> tools;
  for (const auto& [fixture, bytes] : kFolders) {
    tools.insert(fixture);
    const std::vector<ExportFile> files = Parse(bytes);
    ASSERT_GE(files.size(), 9u) << fixture;
    const std::vector<RecognisedFile> recognised = Recognise(files);
    for (size_t i = 0; i < files.size(); ++i) {
      const ExportFile& file = files[i];
      const std::string got = Described(recognised[i]);
      if (file.expected == "none") {
        EXPECT_FALSE(recognised[i].function.IsKnown() || recognised[i].unnumberedInnerCopper)
            << fixture << ": " << file.name << " is no layer, got " << got;
      } else {
        EXPECT_EQ(got, file.expected) << fixture << ": " << file.name;
      }
    }
  }
  // One folder for each tool the corpus was written for.
  EXPECT_EQ(tools.size(), 16u);
}

// The drill files of each folder are read as Excellon programs, whatever header dialect
// their tool writes (Allegro's ";LEADER:" tapes and NC routes, Fritzing's comments before
// M48, Eagle 9's FMAT and ICI lines).
TEST(ToolExports, DrillFilesAreExcellonInEveryDialect) {
  for (const auto& [fixture, bytes] : kFolders) {
    const std::vector<ExportFile> files = Parse(bytes);
    const std::vector<RecognisedFile> recognised = Recognise(files);
    for (size_t i = 0; i < files.size(); ++i) {
      if (files[i].expected.rfind("drill", 0) == 0) {
        EXPECT_EQ(recognised[i].kind, FileKind::Excellon) << fixture << ": " << files[i].name;
      }
    }
  }
}

}  // namespace
}  // namespace layers
