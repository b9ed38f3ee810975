// A window's choice of board maker for 执行, the same for both windows: the remembered
// choice, the makers offered (read once, when first needed, so that the designed run reads
// no profile), what 执行 packs for and the rows the panel previews for it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/ExecuteRequest.h"
#include "core/LayerPreview.h"
#include "core/MakerChoice.h"
#include "core/MakerPreview.h"

class TMakerSelection {
 public:
  // The settings file whose "makers" folder holds the user's own profiles.
  void SetSettingsFile(std::string settingsFile) { settingsFile_ = std::move(settingsFile); }
  // The choice as the settings file keeps it: nothing until one is made, empty for the
  // designed Execute, else the maker's id.
  void Remember(std::optional<std::string> maker) { maker_ = std::move(maker); }
  const std::optional<std::string>& Remembered() const { return maker_; }

  const TMakerChoices& Choices();
  // The drop-down's row of the choice, and the choice of a row.
  std::size_t Index() { return Choices().IndexOf(maker_); }
  void Choose(std::size_t index) { maker_ = Choices().IdAt(index); }

  // The profile 执行 packs for: null for the designed Execute; Exception for a maker whose
  // profile is gone (TMakerChoices::ToRun).
  const makers::MakerProfile* ToRun();
  // The panel's rows and checks for request's folder while a maker is chosen; nothing for
  // the designed Execute, and nothing without a folder (designed, the designed preview of
  // the folder, is null then), when the panel shows the designed rows.
  std::optional<TMakerPreview> Preview(const TLayerPreview* designed, const TExecuteRequest& request);

 private:
  bool MakerChosen() const { return maker_ && !maker_->empty(); }

  std::string settingsFile_;
  std::optional<std::string> maker_;
  std::optional<TMakerChoices> choices_;
};
