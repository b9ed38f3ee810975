// The Windows layer panel's maker row: "板厂：" and a drop-down list of the choices
// core/MakerChoice.h offers (the designed Execute first), kept out of the panel's Tab cycle
// and reached with Alt+B or the mouse; and the panel's list as it reads while a maker is
// chosen: every file with its name in the archive.
#pragma once

#include "platform/win32/WinApi.h"

#include <cstddef>

#include "core/MakerChoice.h"
#include "core/MakerPreview.h"

namespace winapp {

class TMakerRow {
 public:
  // The label and the drop-down, children of panel; the drop-down reports to it with id.
  TMakerRow(HWND panel, HFONT font, int id);

  HWND Choices() const { return choices_; }
  // Fills the drop-down and shows the row of index, without reporting it as chosen.
  void SetChoices(const TMakerChoices& choices, std::size_t index);
  std::size_t Selected() const;
  // Places the row along the panel's top at left, top and width; the height it takes.
  int LayOut(int left, int top, int width);

 private:
  HWND label_;
  HWND choices_;
};

// The number of the list view's columns, and the list emptied of rows and columns (before
// the designed columns are made anew).
int ColumnCount(HWND list);
void RemoveColumns(HWND list);
// The maker's columns, rows and check lines in the panel's list view and checks box.
void ShowMakerRows(HWND list, HWND checks, const TMakerPreview& preview);

}  // namespace winapp
