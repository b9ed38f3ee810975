#include "core/MakerChoice.h"

#include <utility>

#include "core/MakerRun.h"
#include "platform/Exception.h"

namespace {

// The maker's name as its checks spell it ("OSH Park" for "OSHPark"), else the name with
// the checks' own beside it ("JLCPCB（嘉立创）").
std::string CaptionOf(const makers::MakerProfile& p) {
  std::string joined;
  for (char c : p.title)
    if (c != ' ') joined += c;
  if (p.title.empty() || joined == p.maker) return p.title.empty() ? p.maker : p.title;
  return p.maker + "（" + p.title + "）";
}

}  // namespace

TMakerChoices::TMakerChoices(makers::ProfileCatalog catalog) : catalog_(std::move(catalog)) {
  choices_.push_back({"", kDesignedChoiceCaption});
  for (const makers::MakerProfile& p : catalog_.profiles) choices_.push_back({p.id, CaptionOf(p)});
}

const makers::MakerProfile* TMakerChoices::Find(std::string_view name) const { return catalog_.Find(name); }

const makers::MakerProfile* TMakerChoices::Chosen(const std::optional<std::string>& maker) const {
  if (!maker || maker->empty()) return nullptr;
  for (const makers::MakerProfile& p : catalog_.profiles)
    if (p.id == *maker) return &p;
  return nullptr;
}

const makers::MakerProfile* TMakerChoices::ToRun(const std::optional<std::string>& maker) const {
  if (!maker || maker->empty()) return nullptr;
  const makers::MakerProfile* profile = Chosen(maker);
  if (profile == nullptr) throw Exception(MissingMakerMessage(*maker));
  return profile;
}

std::size_t TMakerChoices::IndexOf(const std::optional<std::string>& maker) const {
  const makers::MakerProfile* profile = Chosen(maker);
  if (profile == nullptr) return 0;
  for (std::size_t i = 1; i < choices_.size(); ++i)
    if (choices_[i].id == profile->id) return i;
  return 0;
}

std::string MissingMakerMessage(const std::string& id) {
  return "找不到板厂：" + id + "（配置文件已删除或不可读），请重新选择板厂";
}

TMakerChoices LoadMakerChoices(const std::string& settingsFile) {
  return TMakerChoices(makers::LoadProfiles(MakerProfilesFolder(settingsFile)));
}
