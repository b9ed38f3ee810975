// The board makers a window offers for 执行: first the designed Execute (bare layer codes,
// renamed in place), then every maker of the shipped profiles and of the user's "makers"
// folder beside the settings file. Profiles that cannot be read are left out and named,
// with their file and line, as check lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "makers/ProfileCatalog.h"

inline constexpr const char* kMakerRowCaption = "板厂：";
inline constexpr const char* kDesignedChoiceCaption = "按设计：裸代码，原地改名";

struct TMakerChoice {
  std::string id;       // the profile's id; empty for the designed Execute
  std::string caption;  // what the drop-down shows: the maker's name
};

class TMakerChoices {
 public:
  explicit TMakerChoices(makers::ProfileCatalog catalog);

  // The designed Execute first, then one per profile, ordered by id.
  const std::vector<TMakerChoice>& Choices() const { return choices_; }
  // "<file>:<line>: <reason>", one per profile that was left out.
  const std::vector<std::string>& Checks() const { return catalog_.errors; }
  const std::vector<makers::MakerProfile>& Profiles() const { return catalog_.profiles; }

  // The profile whose id or maker's name is name (ASCII case ignored); null when none is.
  const makers::MakerProfile* Find(std::string_view name) const;
  // The profile a remembered choice names; null for the designed Execute, for nothing
  // chosen and for a maker whose profile is gone (the designed Execute stands then).
  const makers::MakerProfile* Chosen(const std::optional<std::string>& maker) const;
  // The profile 执行 packs for: null for the designed Execute (nothing chosen, or its row);
  // Exception with MissingMakerMessage for a maker whose profile is gone (deleted, or no
  // longer readable), so that a run meant for a maker never renames the files in place.
  const makers::MakerProfile* ToRun(const std::optional<std::string>& maker) const;
  // The drop-down's row for a remembered choice (0, the designed Execute, for the cases
  // Chosen answers null), and the choice a row stands for.
  std::size_t IndexOf(const std::optional<std::string>& maker) const;
  const std::string& IdAt(std::size_t index) const { return choices_.at(index).id; }

 private:
  makers::ProfileCatalog catalog_;
  std::vector<TMakerChoice> choices_;
};

// "找不到板厂：<id>（配置文件已删除或不可读），请重新选择板厂"
std::string MissingMakerMessage(const std::string& id);

// The makers for the settings file's program: the shipped profiles with those of
// MakerProfilesFolder(settingsFile) over them. Never fails.
TMakerChoices LoadMakerChoices(const std::string& settingsFile);
