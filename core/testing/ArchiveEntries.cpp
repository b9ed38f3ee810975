#include "core/testing/ArchiveEntries.h"

#include "zip/ZipReader.h"

namespace core::testing {

std::vector<std::string> ArchiveEntryNames(const std::string& archive) {
  TZipReader reader;
  reader.SetZipName(archive);
  reader.OpenArchive();
  std::vector<std::string> names;
  for (int i = 0; i < reader.Count(); ++i) names.push_back(reader.Entry(i).FileName());
  reader.CloseArchive();  // Windows keeps a file that a handle holds from being replaced
  return names;
}

}  // namespace core::testing
