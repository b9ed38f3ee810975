// Reads a maker profile: UTF-8 text of "key = value" lines in three parts, the archive's
// own lines first, then "[require]" (what the folder must hold) and "[names]" (the archive
// name of every layer function). A line whose first non-blank character is "#" is a
// comment. The whole format, with an example, is in makers/profiles/README.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "makers/MakerProfile.h"
#include "platform/Exception.h"

namespace makers {

// A profile that cannot be read; the message begins "<file>:<line>: ".
class EProfileError : public Exception {
  using Exception::Exception;
};

// Profiles are small: anything longer is not one, and is refused before it is read.
inline constexpr std::size_t kMaxProfileBytes = 64 * 1024;
inline constexpr std::size_t kMaxProfileLines = 1000;

// The profile in text; fileName names it in messages and becomes source, and its stem
// (lower case) the id. EProfileError for the first fault, with its line.
MakerProfile ParseProfile(std::string_view text, const std::string& fileName);

// The id a profile file name gives: its name without the folder and ".profile", lower case.
std::string ProfileIdOf(const std::string& fileName);

}  // namespace makers
