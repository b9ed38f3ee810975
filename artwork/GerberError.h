// The one error a Gerber file can raise while it is read: the file's name, the line of the
// command that could not be read and why, in the user's language
// ("board.GTL 第 12 行：未定义的光圈 D12").
#pragma once

#include <string>

#include "platform/Exception.h"

namespace artwork {

// What the units under the reader raise: the reason alone. The reader catches it at the
// command it was reading and raises GerberError with the file and line.
class GerberFault : public Exception {
 public:
  using Exception::Exception;
};

class GerberError : public Exception {
 public:
  GerberError(const std::string& fileName, int line, const std::string& reason)
      : Exception(fileName + " 第 " + std::to_string(line) + " 行：" + reason) {}
};

}  // namespace artwork
