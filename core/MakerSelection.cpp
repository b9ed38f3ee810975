/*
 * Choices loads the maker list on first use and keeps it, and ToRun and Preview call it only while
 * a maker is chosen, so the designed Execute reads no profile.
 */
#include "core/MakerSelection.h"

const TMakerChoices& TMakerSelection::Choices() {
  if (!choices_) choices_.emplace(LoadMakerChoices(settingsFile_));
  return *choices_;
}

const makers::MakerProfile* TMakerSelection::ToRun() { return MakerChosen() ? Choices().ToRun(maker_) : nullptr; }

std::optional<TMakerPreview> TMakerSelection::Preview(const TLayerPreview* designed, const TExecuteRequest& request) {
  if (designed == nullptr || !MakerChosen()) return std::nullopt;
  return PreviewForChoice(Choices(), maker_, request);
}
