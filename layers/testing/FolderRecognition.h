// Recognising a folder written for one test: files given by name and content are put in a
// temporary folder and recognised whole, and each file's outcome is said as "kind function"
// ("gerber top copper", "excellon drill plated", "gerber inner copper ?" where the number of
// an inner copper layer is unknown), so that a case states what each file must get.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "layers/Recognise.h"
#include "platform/testing/TempDir.h"

namespace layers::testing {

using Files = std::vector<std::pair<std::string, std::string>>;  // name, content

// A tool's export and what each of its files must be recognised as, by name.
struct ToolCase {
  const char* tool;
  Files files;
  std::map<std::string, std::string> expected;
};

// "kind function" of every recognised file of files, by name.
inline std::map<std::string, std::string> Recognised(const Files& files) {
  platform::testing::TempDir dir;
  for (const auto& [name, content] : files) dir.Write(name, content);
  std::map<std::string, std::string> result;
  for (const RecognisedFile& file : RecogniseFolder(dir.Path())) {
    const std::string function = file.unnumberedInnerCopper ? "inner copper ?" : FunctionName(file.function);
    result[file.name] = std::string(FileKindName(file.kind)) + " " + function;
  }
  return result;
}

}  // namespace layers::testing
