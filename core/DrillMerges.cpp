#include "core/DrillMerges.h"

#include <algorithm>
#include <optional>

#include "artwork/ExcellonMerge.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"

namespace {

// Read in blocks, so that a small file takes a small buffer; one byte past the bound is
// enough to refuse the file.
std::string ReadDrillFile(const std::string& path, const std::string& name) {
  constexpr std::size_t kBlockBytes = 64 * 1024;
  constexpr std::size_t kBytesPerMegabyte = 1024 * 1024;
  platform::FileStream file(path, platform::FileStream::Mode::OpenRead);
  std::string bytes;
  std::size_t n = 0;
  do {
    const std::size_t got = bytes.size();
    bytes.resize(got + kBlockBytes);
    n = file.Read(bytes.data() + got, kBlockBytes);
    bytes.resize(got + n);
    if (bytes.size() > kMaxMergedDrillFileBytes)
      throw Exception(name + " 太大（超过 " + std::to_string(kMaxMergedDrillFileBytes / kBytesPerMegabyte) + " MB）");
  } while (n > 0);
  return bytes;
}

std::optional<bool> PlatingOf(const std::vector<makers::PlannedFile>& files, const std::string& name) {
  const auto f = std::find_if(files.begin(), files.end(), [&](const makers::PlannedFile& p) { return p.file == name; });
  if (f == files.end()) return std::nullopt;
  if (f->function.kind == layers::FunctionKind::DrillPlated) return true;
  if (f->function.kind == layers::FunctionKind::DrillNonPlated) return false;
  return std::nullopt;
}

}  // namespace

std::vector<TMergedDrill> MergeDrills(const makers::MakerProfile& profile, const std::string& folder,
                                      const std::vector<makers::DrillMerge>& merges,
                                      const std::vector<makers::PlannedFile>& files) {
  std::vector<TMergedDrill> merged;
  for (const makers::DrillMerge& merge : merges) {
    try {
      std::vector<std::string> bytes;  // each source's, alive while the merge reads them
      for (const std::string& file : merge.files) bytes.push_back(ReadDrillFile(folder + file, file));
      std::vector<artwork::ExcellonSource> sources;
      for (std::size_t i = 0; i < merge.files.size(); ++i)
        sources.push_back({bytes[i], merge.files[i], PlatingOf(files, merge.files[i])});
      merged.push_back({merge.archiveName, artwork::MergeExcellon(sources)});
    } catch (const Exception& e) {
      throw Exception(profile.title + "：无法合并钻孔文件 " + merge.archiveName + "：" + e.Message());
    }
  }
  return merged;
}
