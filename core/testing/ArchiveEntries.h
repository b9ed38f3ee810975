// The names of an archive's entries, in the order of its central directory, read by the
// project's own archive reader: for front-end tests, which reach the archive through core.
#pragma once

#include <string>
#include <vector>

namespace core::testing {

std::vector<std::string> ArchiveEntryNames(const std::string& archive);

}  // namespace core::testing
