// What one board maker asks of the files it receives, as read from its profile: the name
// each layer function takes in the archive (or that the maker does not want the file),
// what the folder must hold, and the archive's own name. A profile is data, so a user
// corrects a maker without a new program.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "layers/LayerFunction.h"

namespace makers {

// The functions a profile names, one key each; InnerCopper stands for every inner layer.
inline constexpr std::size_t kNamedFunctionCount = 16;

// How a profile treats the files of one function.
enum class Disposal {
  Name,    // stored in the archive under the name the template gives
  Omit,    // left out of the archive, as the maker does not build from it
  Refuse,  // left out, and the checks say that the maker refuses such a file
};

struct FunctionRule {
  Disposal disposal = Disposal::Omit;
  // With "{board}", and for inner copper "{n}" (inner layer n) or "{layer}" (copper layer
  // counted from the top: inner layer n is layer n + 1).
  std::string nameTemplate;
  int line = 0;  // where the profile gave it, for messages about it
};

enum class OutlineRule { Optional, Required, ExactlyOne };
// How the drill files reach the maker.
enum class DrillRule {
  Any,     // each file under its function's name; two files on one name stop the run
  Split,   // by function (plated, non-plated, not stated); the files of one name are merged
  Merged,  // every drill file merged into one, under the name of "drill"
};

struct MakerProfile {
  std::string id;     // the file's stem, lower case: how a user chooses the maker
  std::string maker;  // "{maker}" of the archive name: "JLCPCB"
  std::string title;  // how the checks name the maker: "嘉立创"
  std::string source; // the file the profile was read from, or "<shipped>/jlcpcb.profile"
  std::string archiveTemplate = "{board}-{maker}-{yyyy-mm-dd}.zip";
  bool contactSheet = false;
  OutlineRule outline = OutlineRule::Required;
  bool drillRequired = true;
  DrillRule drills = DrillRule::Any;
  bool toolTableRequired = false;
  int innerLimit = 0;  // the highest inner layer the names reach
  std::array<FunctionRule, kNamedFunctionCount> rules{};
};

// The profile key of each named function, in the order of rules: "top-copper", ...
const char* FunctionKey(std::size_t index);
// The index in rules for a function; kNamedFunctionCount for Unknown.
std::size_t RuleIndex(layers::FunctionKind kind);

}  // namespace makers
