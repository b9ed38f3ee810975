// Lets a caller stop a reading or drawing under way from another thread: the readers and
// the rasteriser look at the caller's std::stop_token between objects (statements, shapes,
// holes) and end by raising DrawingStopped, which is no error of the file and names none.
#pragma once

#include <exception>
#include <stop_token>

namespace artwork {

// A stopped drawing ends with this; callers that asked for the stop drop it silently.
class DrawingStopped : public std::exception {
 public:
  const char* what() const noexcept override { return "drawing stopped"; }
};

// The readers look at the token once in this many statements: a look is an atomic load,
// but a statement is often only a few bytes.
inline constexpr unsigned kStatementsBetweenStopLooks = 1024;

inline void StopIfAsked(const std::stop_token& stop) {
  if (stop.stop_requested()) throw DrawingStopped();
}

}  // namespace artwork
