/*
 * Builds the maker row on the layer panel: a static label and a drop-down list, both children of
 * the panel. SetChoices and Selected fill and read the drop-down, and LayOut places both.
 * ShowMakerRows tears down the panel's list view, then rebuilds it with the three maker columns
 * and one row per file. It also writes the preview's check lines into the checks box.
 */
#include "winapp/MakerRow.h"

#include <commctrl.h>

#include <string>

#include "platform/Exception.h"

namespace winapp {

using platform::win32::Widen;

namespace {

// As the panel's switch; the drop-down's own height takes its list as well.
constexpr int kRowHeight = 22, kListHeight = 240, kLabelWidth = 72, kGap = 4;
// One width per entry of kMakerColumns, in the same order; ShowMakerRows indexes it by column
// number.
constexpr int kMakerWidths[] = {170, 90, 270};

HWND MakeChild(HWND panel, HFONT font, const wchar_t* kind, const std::wstring& text, DWORD style, int id) {
  HWND child = CreateWindowExW(0, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, panel,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (child == nullptr) throw Exception("Cannot create the maker row.");
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// The caption with its mnemonic shown: "板厂(&B)：".
std::wstring Mnemonic(const char* caption) {
  std::wstring text = Widen(caption);
  // Inserts before the final character, so "板厂：" becomes "板厂(&B)：".
  return text.insert(text.size() - 1, L"(&B)");
}

}  // namespace

TMakerRow::TMakerRow(HWND panel, HFONT font, int id)
    : label_(MakeChild(panel, font, L"STATIC", Mnemonic(kMakerRowCaption), SS_LEFT | SS_CENTERIMAGE, 0)),
      // No WS_TABSTOP: the panel's Tab cycle stays the switch, the layers, the checks, 关闭.
      choices_(MakeChild(panel, font, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL, id)) {}

void TMakerRow::SetChoices(const TMakerChoices& choices, std::size_t index) {
  SendMessageW(choices_, CB_RESETCONTENT, 0, 0);
  for (const TMakerChoice& c : choices.Choices())
    SendMessageW(choices_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(c.caption).c_str()));
  // CB_SETCURSEL sends no selection-change notification to the panel, so filling is never taken as
  // the user's choice.
  SendMessageW(choices_, CB_SETCURSEL, index, 0);
}

std::size_t TMakerRow::Selected() const {
  const LRESULT at = SendMessageW(choices_, CB_GETCURSEL, 0, 0);
  // With no row selected, the first row is reported; it is the designed choice.
  return at == CB_ERR ? 0 : static_cast<std::size_t>(at);
}

int TMakerRow::LayOut(int left, int top, int width) {
  MoveWindow(label_, left, top, kLabelWidth, kRowHeight, FALSE);
  // The height given to a drop-down list sets how far its list opens; the closed box keeps its own
  // height.
  MoveWindow(choices_, left + kLabelWidth + kGap, top, width - kLabelWidth - kGap, kListHeight, FALSE);
  return kRowHeight;
}

int ColumnCount(HWND list) {
  return static_cast<int>(SendMessageW(ListView_GetHeader(list), HDM_GETITEMCOUNT, 0, 0));
}

void RemoveColumns(HWND list) {
  ListView_DeleteAllItems(list);
  while (ColumnCount(list) > 0) ListView_DeleteColumn(list, 0);
}

void ShowMakerRows(HWND list, HWND checks, const TMakerPreview& preview) {
  // Drawing stays off while the list is rebuilt and is turned back on at the end.
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  RemoveColumns(list);
  constexpr int kColumns = static_cast<int>(std::size(kMakerColumns));
  for (int i = 0; i < kColumns; ++i) {
    std::wstring caption = Widen(kMakerColumns[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = caption.data();
    column.cx = kMakerWidths[i];
    column.iSubItem = i;
    ListView_InsertColumn(list, i, &column);
  }
  int row = 0;
  for (const TMakerFileRow& r : preview.rows) {
    const std::wstring cells[kColumns] = {Widen(r.file), Widen(r.function), Widen(r.archiveName)};
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(cells[0].c_str());
    ListView_InsertItem(list, &item);
    for (int column = 1; column < kColumns; ++column)
      ListView_SetItemText(list, row, column, const_cast<wchar_t*>(cells[column].c_str()));
    ++row;
  }
  std::wstring lines;
  // Each check ends in CRLF, the edit control's line break; no checks leaves the box empty.
  for (const std::string& line : preview.checks) lines += Widen(line) + L"\r\n";
  SetWindowTextW(checks, lines.c_str());
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

}  // namespace winapp
