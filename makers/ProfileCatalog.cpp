#include "makers/ProfileCatalog.h"

#include <algorithm>

#include "makers/ProfileParser.h"
#include "makers/ShippedProfiles.h"
#include "platform/Ascii.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace makers {

namespace {

void Put(ProfileCatalog& catalog, MakerProfile profile) {
  auto& all = catalog.profiles;
  const auto same = std::find_if(all.begin(), all.end(), [&](const MakerProfile& p) { return p.id == profile.id; });
  if (same != all.end()) {
    *same = std::move(profile);
  } else {
    all.push_back(std::move(profile));
  }
}

// At most one byte more than a profile may hold, so a file that grows is still refused.
std::string ReadBounded(const std::string& path) {
  platform::FileStream file(path, platform::FileStream::Mode::OpenRead);
  std::string bytes(kMaxProfileBytes + 1, '\0');
  std::size_t got = 0, n = 0;
  while (got < bytes.size() && (n = file.Read(bytes.data() + got, bytes.size() - got)) > 0) got += n;
  bytes.resize(got);
  return bytes;
}

void AddUserProfiles(ProfileCatalog& catalog, const std::string& folder) {
  if (folder.empty()) return;
  const std::string dir = platform::IncludeTrailingDelimiter(folder);
  std::vector<platform::DirEntry> entries;
  try {
    entries = platform::ListFolder(dir, "*.profile");
  } catch (const Exception& e) {
    catalog.errors.push_back(e.Message());
    return;
  }
  for (const platform::DirEntry& entry : entries) {
    if (!entry.IsPlainFile()) continue;
    const std::string path = dir + entry.name;
    try {
      Put(catalog, ParseProfile(ReadBounded(path), path));
    } catch (const Exception& e) {
      catalog.errors.push_back(e.Message());
    }
  }
}

}  // namespace

const MakerProfile* ProfileCatalog::Find(std::string_view name) const {
  for (const MakerProfile& p : profiles)
    if (platform::EqualsIgnoringAsciiCase(p.id, name) || platform::EqualsIgnoringAsciiCase(p.maker, name)) return &p;
  return nullptr;
}

ProfileCatalog LoadProfiles(const std::string& userFolder) {
  ProfileCatalog catalog;
  for (const ShippedProfile& shipped : ShippedProfiles()) {
    try {
      Put(catalog, ParseProfile(shipped.text, std::string(shipped.fileName)));
    } catch (const Exception& e) {
      catalog.errors.push_back(e.Message());
    }
  }
  AddUserProfiles(catalog, userFolder);
  std::sort(catalog.profiles.begin(), catalog.profiles.end(),
            [](const MakerProfile& a, const MakerProfile& b) { return a.id < b.id; });
  return catalog;
}

}  // namespace makers
