#include "winapp/BoardPicturePane.h"

#include <algorithm>
#include <cstdint>
#include <string>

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
constexpr int kDibRowAlignment = 4;

std::wstring Lines(const std::vector<std::string>& lines) {
  std::wstring text;
  for (const std::string& line : lines) text += Widen(line) + L"\r\n";
  return text;
}

}  // namespace

TBoardPicturePane::TBoardPicturePane(HWND parent, HFONT font, std::function<void()> viewShown)
    : viewShown_(std::move(viewShown)), font_(font) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterClassOnce(instance, kPicturesClass, PicturesProc, COLOR_BTNFACE);
  pictures_ = CreateWindowExW(0, kPicturesClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr, instance,
                              this);
  status_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, parent, nullptr, instance,
                            nullptr);
  facts_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, 0, 0,
                           parent, nullptr, instance, nullptr);
  if (pictures_ == nullptr || status_ == nullptr || facts_ == nullptr)
    throw Exception("Cannot create the board's pictures.");
  for (HWND child : {pictures_, status_, facts_}) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  worker_ = std::make_unique<TBoardViewWorker>([this](TBoardViewResult result) {
    {
      const std::lock_guard<std::mutex> lock(arrivedMutex_);
      arrived_ = std::move(result);
    }
    PostMessageW(pictures_, kViewArrived, 0, 0);
  });
}

TBoardPicturePane::~TBoardPicturePane() {
  worker_.reset();  // joined first: nothing arrives for a pane being taken apart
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
  worker_->Ask(std::move(request));
  drawing_ = true;
  SetText(status_, kDrawingNote);
}

void TBoardPicturePane::Forget() {
  shown_ = TBoardView{};
  dibs_.clear();
  SetWindowTextW(facts_, L"");
  InvalidateRect(pictures_, nullptr, TRUE);
}

void TBoardPicturePane::TakeArrived() {
  std::optional<TBoardViewResult> result;
  {
    const std::lock_guard<std::mutex> lock(arrivedMutex_);
    result.swap(arrived_);
  }
  if (!result || !worker_->IsNewest(result->ticket)) return;  // a newer request is on its way
  drawing_ = false;
  shown_ = std::move(result->view);
  dibs_.clear();
  for (const TCaptionedPicture& p : shown_.pictures) dibs_.push_back(DibOf(p.picture));
  SetWindowTextW(status_, L"");
  SetWindowTextW(facts_, Lines(shown_.facts).c_str());
  InvalidateRect(pictures_, nullptr, TRUE);
  if (viewShown_) viewShown_();
}

TBoardPicturePane::TDib TBoardPicturePane::DibOf(const TPicture& picture) {
  TDib dib{picture.width, picture.height, {}};
  const size_t stride = (static_cast<size_t>(picture.width) * 3 + kDibRowAlignment - 1) / kDibRowAlignment *
                        kDibRowAlignment;
  dib.bgr.assign(stride * static_cast<size_t>(picture.height), 0);
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* from = &picture.rgb[static_cast<size_t>(y) * picture.width * TPicture::kBytesPerPixel];
    uint8_t* to = &dib.bgr[static_cast<size_t>(y) * stride];
    for (int x = 0; x < picture.width; ++x, from += 3, to += 3) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return dib;
}

void TBoardPicturePane::Paint(HDC dc) {
  RECT client;
  GetClientRect(pictures_, &client);
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  if (dibs_.empty()) {
    std::wstring note = Widen(shown_.note);
    DrawTextW(dc, note.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
  } else {
    std::vector<const TPicture*> pictures;
    for (const TCaptionedPicture& p : shown_.pictures) pictures.push_back(&p.picture);
    const std::vector<TPlacedPicture> placed =
        ArrangePictures({0, 0, static_cast<int>(client.right), static_cast<int>(client.bottom)}, pictures, kCaptionHeight);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    for (size_t i = 0; i < placed.size(); ++i) {
      const TDib& dib = dibs_[i];
      const TScreenRect& at = placed[i].picture;
      RECT caption{placed[i].caption.left, placed[i].caption.top, placed[i].caption.Right(), placed[i].caption.Bottom()};
      std::wstring text = Widen(shown_.pictures[i].caption);
      DrawTextW(dc, text.c_str(), -1, &caption, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      info.bmiHeader.biWidth = dib.width;
      info.bmiHeader.biHeight = -dib.height;  // top row first
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 24;
      info.bmiHeader.biCompression = BI_RGB;
      StretchDIBits(dc, at.left, at.top, at.width, at.height, 0, 0, dib.width, dib.height, dib.bgr.data(), &info,
                    DIB_RGB_COLORS, SRCCOPY);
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
