#include "winapp/LayerPanel.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "core/LayerPreviewText.h"
#include "platform/Exception.h"
#include "winapp/BusyCursor.h"
#include "winapp/ControlText.h"
#include "winapp/TabMovesOn.h"
#include "winapp/WindowClass.h"

namespace winapp {

using platform::win32::Widen;

namespace {

constexpr wchar_t kPanelClass[] = L"TaveloLayerPanel";
// No caption buttons: the close glyph of a tool window's caption comes from a symbol font that
// a system may lack (Wine then shows the letter "r"); the panel's own 关闭 button closes it.
// Clipping the children keeps the panel's background from painting over them.
constexpr DWORD kPanelStyle = WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kPanelExStyle = WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;
// The client size: as tall as the window beside it, wide enough for a file and its evidence
// and for the board's pictures beside them; and the least that still shows the switch, a few
// rows, the checks and the button.
constexpr int kClientWidth = 1000, kClientHeight = 523;
// The share of the width the lists keep when the pictures stand beside them.
constexpr int kListsShare = 11, kPicturesShare = 9;
constexpr int kSmallestClientWidth = 300, kSmallestClientHeight = 240;
constexpr int kMargin = 8, kBoxHeight = 20, kLabelHeight = 20;
constexpr int kButtonWidth = 75, kButtonHeight = 25;  // as the main window's buttons
// IDCANCEL: Escape, through the dialog navigation, closes the panel as 关闭 does.
constexpr int kRecognitionId = 1, kLayersId = 2, kWarningsId = 3, kMakerId = 4, kCloseId = IDCANCEL;
constexpr int kColumnCount = 4;
// Posted when the layer list's row is let go, to decide once the rows are settled.
constexpr UINT kChoiceLetGo = WM_APP + 2;

TPanelSize FrameFor(int clientWidth, int clientHeight) {
  RECT outer{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, kPanelStyle, FALSE, kPanelExStyle);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

}  // namespace

TLayerPanel::TLayerPanel(HWND owner, HFONT font, TEvents events)
    : owner_(owner), font_(font), events_(std::move(events)) {
  RegisterClassOnce(GetModuleHandleW(nullptr), kPanelClass, PanelProc, COLOR_BTNFACE);
  const TPanelSize outer = WantedFrame();
  panel_ = CreateWindowExW(kPanelExStyle, kPanelClass, Widen(kLayerPanelTitle).c_str(), kPanelStyle, CW_USEDEFAULT,
                           CW_USEDEFAULT, outer.width, outer.height, owner, nullptr, GetModuleHandleW(nullptr), this);
  if (panel_ == nullptr) throw Exception("Cannot create the layer panel.");
  makerRow_ = std::make_unique<TMakerRow>(panel_, font_, kMakerId);
  // Created in tab order: the switch, the layers, the checks, 关闭.
  recognition_ = MakeChild(L"BUTTON", Widen(kRecognitionCaption).c_str(), WS_TABSTOP | BS_AUTOCHECKBOX, 0,
                           kRecognitionId);
  layers_ = MakeChild(WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS,
                      WS_EX_CLIENTEDGE, kLayersId);
  ListView_SetExtendedListViewStyle(layers_, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  CreateColumns();
  checksLabel_ = MakeChild(L"STATIC", Widen(kChecksCaption).c_str(), SS_LEFT, 0, 0);
  warnings_ = MakeChild(L"EDIT", L"", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                        WS_EX_CLIENTEDGE, kWarningsId);
  LetTabMoveOn(warnings_);
  close_ = MakeChild(L"BUTTON", L"关闭", WS_TABSTOP | BS_PUSHBUTTON, 0, kCloseId);
  CreatePicturePane();
  LayOut();
}

TPanelSize TLayerPanel::WantedFrame() const { return FrameFor(kClientWidth, kClientHeight); }

TPanelSize TLayerPanel::SmallestFrame() const { return FrameFor(kSmallestClientWidth, kSmallestClientHeight); }

TLayerPanel::~TLayerPanel() {
  if (!IsWindow(panel_)) return;  // the owner took it along already
  SetWindowLongPtrW(panel_, GWLP_USERDATA, 0);
  DestroyWindow(panel_);
}

HWND TLayerPanel::MakeChild(const wchar_t* kind, const wchar_t* text, DWORD style, DWORD exStyle, int id) {
  HWND child = CreateWindowExW(exStyle, kind, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, panel_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return child;
}

void TLayerPanel::CreateColumns() {
  static constexpr int kWidths[kColumnCount] = {48, 56, 170, 260};
  for (int i = 0; i < kColumnCount; ++i) {
    std::wstring caption = Widen(kLayerColumns[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = caption.data();
    column.cx = kWidths[i];
    column.iSubItem = i;
    ListView_InsertColumn(layers_, i, &column);
  }
}

void TLayerPanel::LayOut() {
  RECT client;
  GetClientRect(panel_, &client);
  const int width = ListsWidth(client.right) - 2 * kMargin;
  // 关闭 in the bottom right corner; of what is left below the switch, three quarters for
  // the layers and the rest for the checks.
  const int buttonTop = client.bottom - kMargin - kButtonHeight;
  const int switchTop = kMargin + makerRow_->LayOut(kMargin, kMargin, width) + kMargin / 2;
  const int listsTop = switchTop + kBoxHeight + kMargin;
  const int lists = buttonTop - kMargin - listsTop - kLabelHeight;
  const int layersHeight = lists * 3 / 4;
  MoveWindow(recognition_, kMargin, switchTop, width, kBoxHeight, FALSE);
  MoveWindow(layers_, kMargin, listsTop, width, layersHeight, FALSE);
  MoveWindow(checksLabel_, kMargin, listsTop + layersHeight + 4, width, kLabelHeight - 4, FALSE);
  const int warningsTop = listsTop + layersHeight + kLabelHeight;
  MoveWindow(warnings_, kMargin, warningsTop, width, buttonTop - kMargin - warningsTop, FALSE);
  MoveWindow(close_, client.right - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight, FALSE);
  PlacePictures(client, buttonTop);
  RedrawWhole();
}

void TLayerPanel::RedrawWhole() {
  RedrawWindow(panel_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TLayerPanel::Open(const TScreenRect& at, bool activate) {
  SetWindowPos(panel_, nullptr, at.left, at.top, at.width, at.height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (!open_) DrawPicturesOnOpening();
  open_ = true;
  if (!activate) {
    ShowWindow(panel_, SW_SHOWNOACTIVATE);
    return;
  }
  ShowWindow(panel_, SW_SHOW);
  SetForegroundWindow(panel_);
}

void TLayerPanel::Close() {
  open_ = false;
  // The keys go back to the window (F2 opens the panel again), also where no window manager
  // hands the activation on.
  if (GetActiveWindow() == panel_) SetActiveWindow(owner_);
  ShowWindow(panel_, SW_HIDE);  // kept for the next F2, with its switch and rows
  if (events_.closed) events_.closed();
}

void TLayerPanel::ShowPreview(const TLayerPreview* preview) {
  board_.ShowLayers();
  SendMessageW(layers_, WM_SETREDRAW, FALSE, 0);
  if (ColumnCount(layers_) != kColumnCount) {  // a maker's columns were shown
    RemoveColumns(layers_);
    CreateColumns();
  }
  ListView_DeleteAllItems(layers_);
  std::wstring checks;
  if (preview != nullptr) {
    int row = 0;
    for (const layers::PlannedLayer& layer : preview->plan) {
      const std::wstring cells[kColumnCount] = {Widen(layer.code), Widen(LayerStateText(LayerMarkOf(layer))),
                                                Widen(LayerRowFile(layer)), Widen(LayerRowEvidence(layer))};
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.pszText = const_cast<wchar_t*>(cells[0].c_str());
      ListView_InsertItem(layers_, &item);
      for (int column = 1; column < kColumnCount; ++column)
        ListView_SetItemText(layers_, row, column, const_cast<wchar_t*>(cells[column].c_str()));
      ++row;
    }
    for (const std::string& warning : preview->checks) checks += Widen(warning) + L"\r\n";
    if (preview->checks.empty()) checks = Widen(kNoWarnings);
  }
  SetWindowTextW(warnings_, checks.c_str());
  SendMessageW(layers_, WM_SETREDRAW, TRUE, 0);
  RedrawWhole();
}

void TLayerPanel::ShowMakerPreview(const TMakerPreview& preview) {
  ShowMakerRows(layers_, warnings_, preview);
  board_.ShowMaker(preview);
  RedrawWhole();
}

void TLayerPanel::ShowRecognition(bool on) { SetTicked(recognition_, on); }

LRESULT TLayerPanel::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_GETMINMAXINFO: {
      const TPanelSize smallest = SmallestFrame();
      reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = {smallest.width, smallest.height};
      return 0;
    }
    case WM_CLOSE:
      Close();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wp) == kRecognitionId && HIWORD(wp) == BN_CLICKED && events_.recognitionSwitched)
        events_.recognitionSwitched(Ticked(recognition_));
      if (LOWORD(wp) == kCloseId && HIWORD(wp) == BN_CLICKED) Close();
      if (LOWORD(wp) == kMakerId && HIWORD(wp) == CBN_SELCHANGE && events_.makerChosen)
        events_.makerChosen(makerRow_->Selected());
      return 0;
    case WM_SETCURSOR:
      if (ClaimCursorWhenBusy()) return TRUE;
      break;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && events_.activated) events_.activated();
      break;
    case WM_NOTIFY:
      if (ChoiceChanged(reinterpret_cast<const NMHDR*>(lp))) TakeChoice();
      break;
    case kChoiceLetGo:
      ConfirmNoChoice();
      return 0;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wp);
      if (reinterpret_cast<HWND>(lp) == warnings_ || reinterpret_cast<HWND>(lp) == pictures_->Facts()) {
        // Read-only, yet a list to read: the window colour, not the face.
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      // Opaque: each repaint of the switch and the caption covers what was there before.
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
      break;
  }
  return DefWindowProcW(panel_, msg, wp, lp);
}

void TLayerPanel::CreatePicturePane() {
  pictures_ = std::make_unique<TBoardPicturePane>(panel_, font_, [this] { ShowChecksWithTheBoards(); });
}

int TLayerPanel::ListsWidth(int clientWidth) const {
  return clientWidth * kListsShare / (kListsShare + kPicturesShare);
}

void TLayerPanel::PlacePictures(const RECT& client, int buttonTop) {
  const RECT at{ListsWidth(client.right), kMargin, client.right - kMargin, buttonTop - kMargin};
  pictures_->Place(at);
}

bool TLayerPanel::ChoiceChanged(const NMHDR* note) const {
  if (note->hwndFrom != layers_ || note->code != LVN_ITEMCHANGED) return false;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(note);
  return (change->uChanged & LVIF_STATE) != 0 && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) != 0;
}

void TLayerPanel::ShowBoard(const std::string& folder, const TLayerPreview* preview) {
  // Another board: nothing of the last one stays, its pictures come first.
  if (board_.ShowFolder(folder, preview)) pictures_->Forget();
  ShowChecksWithTheBoards();  // the last board's checks stay until the new ones come
  ChooseAgain();
  AskForPictures();
}

void TLayerPanel::TakeChoice() {
  if (choosing_) return;
  const int row = ListView_GetNextItem(layers_, -1, LVNI_SELECTED);
  if (row < 0) {
    // Let go by the user, or the rows are being filled anew and ShowBoard chooses it again
    // right after: once the messages run on, it is clear which.
    PostMessageW(panel_, kChoiceLetGo, 0, 0);
    return;
  }
  board_.Choose(row);
  AskForPictures();
}

void TLayerPanel::ConfirmNoChoice() {
  if (ListView_GetNextItem(layers_, -1, LVNI_SELECTED) >= 0) return;
  board_.Choose(-1);
  AskForPictures();
}

void TLayerPanel::ChooseAgain() {
  const int row = board_.ChosenRow();
  if (row < 0) return;
  choosing_ = true;  // ShowBoard asks for the pictures itself
  ListView_SetItemState(layers_, row, LVIS_SELECTED, LVIS_SELECTED);
  choosing_ = false;
}

void TLayerPanel::DrawPicturesOnOpening() {
  open_ = true;
  AskForPictures();
}

void TLayerPanel::AskForPictures() {
  if (!open_) return;  // rows cleared while closed: nothing to draw for
  const int row = ListView_GetNextItem(layers_, -1, LVNI_SELECTED);
  pictures_->Show(board_.Request(row));
}

void TLayerPanel::ShowChecksWithTheBoards() {
  const std::vector<std::string> lines = board_.Checks(pictures_->Shown().checks);
  std::wstring checks;
  for (const std::string& line : lines) checks += Widen(line) + L"\r\n";
  if (lines.size() == 1 && lines[0] == kNoWarnings) checks = Widen(kNoWarnings);  // as ShowPreview says it
  SetWindowTextW(warnings_, checks.c_str());
}

LRESULT CALLBACK TLayerPanel::PanelProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TLayerPanel*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->panel_ = wnd;
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TLayerPanel*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  // The children exist only after creation; until then the default handling does.
  if (self == nullptr || self->warnings_ == nullptr) return DefWindowProcW(wnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
  return self->HandleMessage(msg, wp, lp);
}

}  // namespace winapp
