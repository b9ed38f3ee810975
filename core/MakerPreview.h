// The layer panel's rows and checks when 执行 packs for a board maker: every file of the
// folder with its function and its name in the archive (or that the maker does not take
// it), then the maker's checks and the archive's name, as the maker's run would meet the
// folder now. Both windows draw it as it is.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ExecuteRequest.h"
#include "core/MakerChoice.h"
#include "makers/MakerProfile.h"

// The panel's columns while a maker is chosen.
inline constexpr const char* kMakerColumns[] = {"文件", "功能", "压缩包内名称"};

struct TMakerFileRow {
  std::string file;         // bare name in the folder (or the contact sheet)
  std::string function;     // in Chinese
  std::string archiveName;  // the name in the archive, or kLeftOutOfArchive
};

struct TMakerPreview {
  std::vector<TMakerFileRow> rows;
  // The check list's lines: the maker's checks, or the fault that would stop the run (a
  // missing folder, no board name, two files for one name), or that nothing was found; then
  // the archive's name when the run would write one.
  std::vector<std::string> checks;
};

// The preview of request's folder for profile, with the request's contact details and clock.
// Never fails: what would stop the run is a check line.
TMakerPreview PreviewForMaker(const makers::MakerProfile& profile, const TExecuteRequest& request);

// The panel's preview for a remembered choice: PreviewForMaker of the chosen maker, with the
// profiles that could not be read said after its checks; for a maker whose profile is gone,
// MissingMakerMessage and no rows; nothing for the designed Execute.
std::optional<TMakerPreview> PreviewForChoice(const TMakerChoices& choices, const std::optional<std::string>& maker,
                                              const TExecuteRequest& request);
