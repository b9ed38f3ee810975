// The board maker 执行 packs for, from the Windows window: the panel's maker row, the
// preview it asks for and the choice remembered beside the settings. The designed Execute
// (the first row, and the choice until one is made) leaves the window as it always was.
#include "core/MakerPreview.h"
#include "winapp/ZOR_form.h"

namespace winapp {

void TfrmZOR::ChooseMaker(std::size_t index) {
  makers_.Choose(index);
  if (layerPanel_ != nullptr && layerPanel_->MakerRow().Selected() != index)
    layerPanel_->MakerRow().SetChoices(makers_.Choices(), index);
  RefreshPreview();
}

void TfrmZOR::FocusMakerRow() {
  if (layerPanel_ != nullptr && layerPanel_->IsOpen() && GetActiveWindow() == layerPanel_->Handle())
    SetFocus(layerPanel_->MakerRow().Choices());
}

void TfrmZOR::ShowPanelPreview(const TLayerPreview* preview) {
  if (const std::optional<TMakerPreview> shown = makers_.Preview(preview, Request()))
    layerPanel_->ShowMakerPreview(*shown);
  else
    layerPanel_->ShowPreview(preview);
}

}  // namespace winapp
