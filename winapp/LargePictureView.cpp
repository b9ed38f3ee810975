#include "winapp/LargePictureView.h"

#include <algorithm>
#include <string>

#include "core/LargeView.h"
#include "platform/Exception.h"
#include "winapp/ControlText.h"
#include "winapp/Screens.h"
#include "winapp/WindowClass.h"

namespace winapp {

using platform::win32::Widen;

namespace {

constexpr wchar_t kViewClass[] = L"TaveloLargePicture";
// Posted to the view when the worker has left a result.
constexpr UINT kViewArrived = WM_APP + 1;
constexpr int kCaptionHeight = 22;

}  // namespace

TLargePictureView::TLargePictureView(HWND owner, HFONT font) : owner_(owner), font_(font) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterClassOnce(instance, kViewClass, Proc, COLOR_BTNFACE);
  // A popup without a frame: the view is the work area, its caption line the title.
  view_ = CreateWindowExW(0, kViewClass, Widen(kLargeViewTitle).c_str(), WS_POPUP, 0, 0, 0, 0, owner, nullptr,
                          instance, this);
  if (view_ == nullptr) throw Exception("Cannot create the large view of the board's pictures.");
  posted_ = std::make_unique<TPostedBoardView>(view_, kViewArrived);
}

TLargePictureView::~TLargePictureView() {
  posted_.reset();  // stopped and joined first: nothing arrives for a view being taken apart
  if (IsWindow(view_)) {
    SetWindowLongPtrW(view_, GWLP_USERDATA, 0);
    DestroyWindow(view_);
  }
}

void TLargePictureView::Open(const TBoardViewRequest& shown, int index) {
  const TScreenRect work = WorkAreaOf(owner_);
  shown_ = TBoardView{};
  dib_ = TDib{};
  index_ = index;
  drawing_ = true;
  posted_->Ask(LargeViewRequest(shown, {0, 0, work.width, work.height}, kCaptionHeight));
  SetWindowPos(view_, HWND_TOP, work.left, work.top, work.width, work.height, SWP_SHOWWINDOW);
  SetForegroundWindow(view_);
  SetFocus(view_);
  InvalidateRect(view_, nullptr, TRUE);
}

void TLargePictureView::Close() {
  ShowWindow(view_, SW_HIDE);
  // The keys and the activation go back to the panel, also where no window manager hands
  // them on; activated, the windows the view covered paint again (on a bare X server under
  // Wine they were seen keeping the view's pixels until then).
  SetForegroundWindow(owner_);
}

void TLargePictureView::TakeArrived() {
  std::optional<TBoardView> view = posted_->TakeNewest();
  if (!view) return;  // a newer request is on its way
  drawing_ = false;
  shown_ = std::move(*view);
  index_ = shown_.pictures.empty() ? 0 : std::min(index_, static_cast<int>(shown_.pictures.size()) - 1);
  Step(0);
}

void TLargePictureView::Step(int step) {
  index_ = NextLargePicture(shown_, index_, step);
  dib_ = shown_.pictures.empty() ? TDib{} : DibOf(shown_.pictures[static_cast<size_t>(index_)].picture);
  InvalidateRect(view_, nullptr, TRUE);
}

bool TLargePictureView::Key(WPARAM key) {
  switch (key) {
    case VK_ESCAPE: Close(); return true;
    case VK_TAB: Step(GetKeyState(VK_SHIFT) < 0 ? -1 : 1); return true;
    case VK_RIGHT:
    case VK_DOWN:
    case VK_SPACE: Step(1); return true;
    case VK_LEFT:
    case VK_UP: Step(-1); return true;
    default: return false;
  }
}

void TLargePictureView::Paint(HDC dc) {
  RECT client;
  GetClientRect(view_, &client);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  const TPicture none;
  const TPicture& picture = shown_.pictures.empty() ? none : shown_.pictures[static_cast<size_t>(index_)].picture;
  const TPlacedPicture placed =
      PlaceLargePicture({0, 0, static_cast<int>(client.right), static_cast<int>(client.bottom)}, picture,
                        kCaptionHeight);
  RECT caption{placed.caption.left, placed.caption.top, placed.caption.Right(), placed.caption.Bottom()};
  const std::wstring text = Widen(LargeViewCaption(shown_, index_));
  DrawTextW(dc, text.c_str(), -1, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  PaintDib(dc, dib_, placed.picture);
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK TLargePictureView::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = OwnerOf<TLargePictureView>(wnd, msg, lp);
  if (self != nullptr && self->view_ == wnd) {
    switch (msg) {
      case kViewArrived: self->TakeArrived(); return 0;
      case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
      case WM_KEYDOWN:
        if (self->Key(wp)) return 0;
        break;
      case WM_CLOSE: self->Close(); return 0;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        self->Paint(BeginPaint(wnd, &ps));
        EndPaint(wnd, &ps);
        return 0;
      }
      case WM_PRINTCLIENT: {  // the same drawing into a device context given (tests take pictures so)
        RECT client;
        GetClientRect(wnd, &client);
        FillRect(reinterpret_cast<HDC>(wp), &client, GetSysColorBrush(COLOR_BTNFACE));
        self->Paint(reinterpret_cast<HDC>(wp));
        return 0;
      }
      default: break;
    }
  }
  if (msg == WM_NCDESTROY) SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
  return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace winapp
