// The board maker 执行 packs for, from the window: the panel's maker row, the preview it
// asks for and the choice remembered beside the settings. The designed Execute (the first
// row, and the choice until one is made) leaves the window as it always was.
#include "app/ZOR_form.h"
#include "core/MakerPreview.h"

void TfrmZOR::ChooseMaker(std::size_t index) {
  makers_.Choose(index);
  if (layerPanel_ != nullptr && layerPanel_->MakerRow()->Choices()->currentIndex() != static_cast<int>(index))
    layerPanel_->MakerRow()->SetChoices(makers_.Choices(), index);
  RefreshPreview();
}

void TfrmZOR::ConnectMakerRow() {
  layerPanel_->MakerRow()->SetChoices(makers_.Choices(), makers_.Index());
  connect(layerPanel_->MakerRow(), &TMakerRow::Chosen, this, &TfrmZOR::ChooseMaker);
}

void TfrmZOR::ShowPanelPreview(const TLayerPreview* preview) {
  if (const std::optional<TMakerPreview> shown = makers_.Preview(preview, Request()))
    layerPanel_->ShowMakerPreview(*shown);
  else
    layerPanel_->ShowPreview(preview);
}
