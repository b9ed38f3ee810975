#include "core/PanelBoard.h"

bool TPanelBoard::ShowFolder(const std::string& folder, const TLayerPreview* preview) {
  const bool another = folder != folder_;
  if (another) chosenKey_.clear();
  folder_ = folder;
  preview_.reset();
  if (preview != nullptr) preview_ = *preview;
  return another;
}

std::string TPanelBoard::RowKey(int row) const {
  if (row < 0 || static_cast<size_t>(row) >= RowCount()) return {};
  const auto at = static_cast<size_t>(row);
  return maker_ ? maker_->rows[at].file : preview_->plan[at].code;
}

size_t TPanelBoard::RowCount() const {
  if (maker_) return maker_->rows.size();
  return preview_ ? preview_->plan.size() : 0;
}

int TPanelBoard::ChosenRow() const {
  if (chosenKey_.empty()) return -1;
  for (size_t row = 0; row < RowCount(); ++row) {
    if (RowKey(static_cast<int>(row)) == chosenKey_) return static_cast<int>(row);
  }
  return -1;
}

TBoardViewRequest TPanelBoard::Request(int row) const {
  return maker_ ? BoardViewRequestOfMakerRow(folder_, Preview(), *maker_, row)
                : BoardViewRequestOf(folder_, Preview(), row);
}

std::vector<std::string> TPanelBoard::Checks(const std::vector<std::string>& boardChecks) const {
  return maker_ ? MakerPanelChecks(*maker_, boardChecks) : PanelChecks(Preview(), boardChecks);
}
