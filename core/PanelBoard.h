// What the layer panel keeps to draw the board beside its rows, the same for both windows:
// the folder shown and its preview, the maker's rows while a maker is chosen, and the chosen
// row, kept by its key (a layer code, or a maker's file) while the rows are filled anew.
// From them come the pictures to ask for and the checks to show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/BoardView.h"
#include "core/LayerPreview.h"
#include "core/MakerPreview.h"

class TPanelBoard {
 public:
  // The rows now shown: the designed layers, or the files as the maker's archive takes them.
  void ShowLayers() { maker_.reset(); }
  void ShowMaker(const TMakerPreview& maker) { maker_ = maker; }

  // The board drawn beside the rows: folder as preview shows it (null: no folder chosen).
  // True for another folder than before, whose chosen row is forgotten with its pictures.
  bool ShowFolder(const std::string& folder, const TLayerPreview* preview);

  // The user chose row; -1 when the row was let go.
  void Choose(int row) { chosenKey_ = RowKey(row); }
  // The row to choose again once the rows are filled anew; -1 for none.
  int ChosenRow() const;

  // The pictures for row chosen in the list (-1: the board).
  TBoardViewRequest Request(int row) const;
  // The checks list: the designed checks or the maker's, then the board's.
  std::vector<std::string> Checks(const std::vector<std::string>& boardChecks) const;

 private:
  std::string RowKey(int row) const;
  size_t RowCount() const;
  const TLayerPreview* Preview() const { return preview_ ? &*preview_ : nullptr; }

  std::string folder_;
  std::optional<TLayerPreview> preview_;
  std::optional<TMakerPreview> maker_;
  std::string chosenKey_;
};
