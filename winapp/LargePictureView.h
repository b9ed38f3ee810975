// The large view of the Windows panel's pictures: a popup over the screen's work area showing
// one picture at a time, drawn at that size by core on a worker of its own (core/LargeView.h
// decides what it asks for and shows); Tab, Shift+Tab and the arrow keys change the picture,
// Esc closes it.
#pragma once

#include "platform/win32/WinApi.h"

#include <memory>
#include <optional>

#include "core/BoardViewWorker.h"
#include "winapp/PictureDib.h"
#include "winapp/PostedBoardView.h"

namespace winapp {

class TLargePictureView {
 public:
  // Creates the view hidden, owned by owner (the panel): it stays above it.
  TLargePictureView(HWND owner, HFONT font);
  ~TLargePictureView();
  TLargePictureView(const TLargePictureView&) = delete;
  TLargePictureView& operator=(const TLargePictureView&) = delete;

  // Covers the work area of the screen owner is on and asks for shown's pictures at that
  // size, showing picture index first.
  void Open(const TBoardViewRequest& shown, int index);
  // Hidden, the focus back with the owner.
  void Close();
  HWND Handle() const { return view_; }
  bool Drawing() const { return drawing_; }
  const TBoardView& Shown() const { return shown_; }
  int Index() const { return index_; }

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  void Paint(HDC dc);
  void TakeArrived();
  void Step(int step);
  // The key's action; false for a key the view does not use.
  bool Key(WPARAM key);

  HWND owner_;
  HFONT font_;
  HWND view_ = nullptr;
  TBoardView shown_;
  TDib dib_;  // of the picture shown
  int index_ = 0;
  bool drawing_ = false;
  std::unique_ptr<TPostedBoardView> posted_;  // last: it delivers into everything above
};

}  // namespace winapp
