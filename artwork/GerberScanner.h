// Splits the bytes of a Gerber file into its commands, each with the line it starts on:
// data commands ending in '*', the commands of a '%...%' block one by one, and an aperture
// macro's block whole with its statements. Line breaks inside a command are dropped, as
// old files break long commands. Reads the bytes in place; holds one command at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace artwork {

struct GerberCommand {
  enum class Kind : uint8_t { Data, Extended, Macro };
  Kind kind = Kind::Data;
  std::string text;                     // without '*' and '%'; a macro: its "AM<name>"
  std::vector<std::string> statements;  // a macro's statements
  int line = 0;
};

class GerberScanner {
 public:
  explicit GerberScanner(std::string_view bytes) : bytes_(bytes) {}

  // The next command, or false at the end of the bytes. Raises GerberFault, with the line in
  // Line(), for a '%' block that never closes.
  bool Next(GerberCommand& command);
  // The line of the block that failed, for the message of a GerberFault from Next().
  int Line() const { return line_; }

 private:
  void SkipBlanks();
  std::string TakeWord(size_t end);
  bool NextFromBlock(GerberCommand& command);
  void ReadBlock();

  std::string_view bytes_;
  size_t at_ = 0;
  int line_ = 1;
  std::vector<GerberCommand> block_;
  size_t blockNext_ = 0;
};

}  // namespace artwork
