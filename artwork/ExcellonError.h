// The errors of reading an Excellon drill or route file: the file's name, the line that
// could not be read and why, in the user's language ("board.drl 第 12 行：坐标超出范围").
#pragma once

#include <string>

#include "platform/Exception.h"

namespace artwork {

// What the units under the Excellon reader raise: the reason alone. The reader catches it
// at the line it was reading and raises ExcellonError with the file and line.
class ExcellonFault : public Exception {
 public:
  using Exception::Exception;
};

class ExcellonError : public Exception {
 public:
  ExcellonError(const std::string& fileName, int line, const std::string& reason)
      : Exception(fileName + " 第 " + std::to_string(line) + " 行：" + reason) {}
};

}  // namespace artwork
