#include "winapp/BoardPicturePane.h"

#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/LargeView.h"
#include "core/PictureArrangement.h"
#include "platform/Exception.h"
#include "winapp/ControlText.h"
#include "winapp/WindowClass.h"

namespace winapp {

using platform::win32::Widen;

namespace {

constexpr wchar_t kPicturesClass[] = L"TaveloBoardPictures";
// Posted to the pictures' window when the worker has left a result.
constexpr UINT kViewArrived = WM_APP + 1;
constexpr int kGap = kPictureGap, kStatusHeight = 20, kFactsHeight = 150, kCaptionHeight = 18;

std::wstring Lines(const std::vector<std::string>& lines) {
  std::wstring text;
  for (const std::string& line : lines) text += Widen(line) + L"\r\n";
  return text;
}

}  // namespace

TBoardPicturePane::TBoardPicturePane(HWND parent, HFONT font, std::function<void()> viewShown)
    : viewShown_(std::move(viewShown)), font_(font) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterClassOnce(instance, kPicturesClass, PicturesProc, COLOR_BTNFACE, CS_DBLCLKS);
  pictures_ = CreateWindowExW(0, kPicturesClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 0, 0, parent, nullptr,
                              instance, this);
  status_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, parent, nullptr, instance,
                            nullptr);
  facts_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, 0, 0,
                           parent, nullptr, instance, nullptr);
  if (pictures_ == nullptr || status_ == nullptr || facts_ == nullptr)
    throw Exception("Cannot create the board's pictures.");
  for (HWND child : {pictures_, status_, facts_}) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  posted_ = std::make_unique<TPostedBoardView>(pictures_, kViewArrived);
}

TBoardPicturePane::~TBoardPicturePane() {
  posted_.reset();  // stopped and joined first: nothing arrives for a pane being taken apart
  large_.reset();
  if (IsWindow(pictures_)) SetWindowLongPtrW(pictures_, GWLP_USERDATA, 0);
}

void TBoardPicturePane::Place(const RECT& at) {
  const int left = static_cast<int>(at.left), top = static_cast<int>(at.top);
  const int width = static_cast<int>(at.right - at.left), height = static_cast<int>(at.bottom - at.top);
  const int picturesHeight = std::max(0, height - kStatusHeight - kFactsHeight - kGap);
  const int factsTop = picturesHeight + kStatusHeight + kGap;
  MoveWindow(pictures_, left, top, width, picturesHeight, FALSE);
  MoveWindow(status_, left, top + picturesHeight, width, kStatusHeight, FALSE);
  MoveWindow(facts_, left, top + factsTop, width, std::max(0, height - factsTop), FALSE);
  InvalidateRect(pictures_, nullptr, TRUE);
}

void TBoardPicturePane::Show(TBoardViewRequest request) {
  asked_ = request;
  posted_->Ask(std::move(request));
  drawing_ = true;
  SetText(status_, kDrawingNote);
}

void TBoardPicturePane::OpenLarge(int index) {
  if (shown_.pictures.empty()) return;
  if (!large_) large_ = std::make_unique<TLargePictureView>(GetAncestor(pictures_, GA_ROOT), font_);
  large_->Open(asked_, index);
}

void TBoardPicturePane::Forget() {
  shown_ = TBoardView{};
  dibs_.clear();
  SetWindowTextW(facts_, L"");
  InvalidateRect(pictures_, nullptr, TRUE);
}

void TBoardPicturePane::TakeArrived() {
  std::optional<TBoardView> view = posted_->TakeNewest();
  if (!view) return;  // a newer request is on its way
  drawing_ = false;
  shown_ = std::move(*view);
  dibs_.clear();
  for (const TCaptionedPicture& p : shown_.pictures) dibs_.push_back(DibOf(p.picture));
  SetWindowTextW(status_, L"");
  SetWindowTextW(facts_, Lines(shown_.facts).c_str());
  InvalidateRect(pictures_, nullptr, TRUE);
  if (viewShown_) viewShown_();
}

std::vector<TPlacedPicture> TBoardPicturePane::Placed() const {
  RECT client;
  GetClientRect(pictures_, &client);
  std::vector<const TPicture*> pictures;
  for (const TCaptionedPicture& p : shown_.pictures) pictures.push_back(&p.picture);
  return ArrangePictures({0, 0, static_cast<int>(client.right), static_cast<int>(client.bottom)}, pictures,
                         kCaptionHeight);
}

void TBoardPicturePane::Paint(HDC dc) {
  RECT client;
  GetClientRect(pictures_, &client);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  if (GetFocus() == pictures_) DrawFocusRect(dc, &client);
  if (dibs_.empty()) {
    std::wstring note = Widen(shown_.note);
    DrawTextW(dc, note.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
  } else {
    const std::vector<TPlacedPicture> placed = Placed();
    for (size_t i = 0; i < placed.size(); ++i) {
      RECT caption{placed[i].caption.left, placed[i].caption.top, placed[i].caption.Right(), placed[i].caption.Bottom()};
      std::wstring text = Widen(shown_.pictures[i].caption);
      DrawTextW(dc, text.c_str(), -1, &caption, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
      PaintDib(dc, dibs_[i], placed[i].picture);
    }
  }
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK TBoardPicturePane::PicturesProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<TBoardPicturePane*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TBoardPicturePane*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  if (self != nullptr && self->pictures_ == wnd) {
    if (msg == kViewArrived) {
      self->TakeArrived();
      return 0;
    }
    if (msg == WM_PAINT) {
      PAINTSTRUCT ps;
      self->Paint(BeginPaint(wnd, &ps));
      EndPaint(wnd, &ps);
      return 0;
    }
    if (msg == WM_LBUTTONDOWN) SetFocus(wnd);
    if (msg == WM_LBUTTONDBLCLK) {
      const int under = PictureUnder(self->Placed(), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      if (under >= 0) self->OpenLarge(under);
      return 0;
    }
    // Enter opens the pictures large, rather than pressing the panel's default button.
    if (msg == WM_GETDLGCODE) {
      const MSG* key = reinterpret_cast<const MSG*>(lp);
      return key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN ? DLGC_WANTMESSAGE : 0;
    }
    if (msg == WM_KEYDOWN && wp == VK_RETURN) {
      self->OpenLarge(0);
      return 0;
    }
    if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) InvalidateRect(wnd, nullptr, TRUE);  // the focus frame
    if (msg == WM_PRINTCLIENT) {  // the same drawing into a device context given (tests take pictures so)
      RECT client;
      GetClientRect(wnd, &client);
      FillRect(reinterpret_cast<HDC>(wp), &client, GetSysColorBrush(COLOR_BTNFACE));
      self->Paint(reinterpret_cast<HDC>(wp));
      return 0;
    }
  }
  if (msg == WM_NCDESTROY) SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
  return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace winapp
