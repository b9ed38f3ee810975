// The picture part of the Windows window's layer panel: the board's top and bottom pictures
// (or one layer alone) with their captions, scaled into the room with their proportions
// kept, and the facts under them; a short note in their place when there is nothing to show,
// and "正在画图…" while a drawing is under way. Core decides and draws (core/BoardView.h) on
// the worker's thread; the result waits here until a posted message brings it to the
// window's thread, and the pane only shows the pixels. A double-click on a picture, or Enter
// on the pictures (a tab stop after 关闭), opens them large (winapp/LargePictureView.h).
#pragma once

#include "platform/win32/WinApi.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/BoardViewWorker.h"
#include "core/PictureArrangement.h"
#include "winapp/LargePictureView.h"
#include "winapp/PictureDib.h"
#include "winapp/PostedBoardView.h"

namespace winapp {

class TBoardPicturePane {
 public:
  // Creates the pictures, the status line and the facts as children of parent; viewShown is
  // called on the window's thread each time a drawn view replaces the one shown.
  TBoardPicturePane(HWND parent, HFONT font, std::function<void()> viewShown);
  ~TBoardPicturePane();
  TBoardPicturePane(const TBoardPicturePane&) = delete;
  TBoardPicturePane& operator=(const TBoardPicturePane&) = delete;

  // Places the pane's children within the parent's client rectangle `at`.
  void Place(const RECT& at);
  // Shows nothing until the next view comes (another folder: the last one's pictures,
  // facts and checks would mislead).
  void Forget();
  // Asks for request to be drawn; what is shown stays until the drawing comes back.
  void Show(TBoardViewRequest request);
  bool Drawing() const { return drawing_; }
  const TBoardView& Shown() const { return shown_; }
  HWND Pictures() const { return pictures_; }
  HWND Status() const { return status_; }
  HWND Facts() const { return facts_; }
  // Opens the pictures shown large, picture index first; nothing while there are none.
  void OpenLarge(int index);
  // The large view once opened, else null.
  TLargePictureView* Large() const { return large_.get(); }

 private:
  static LRESULT CALLBACK PicturesProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  void Paint(HDC dc);
  std::vector<TPlacedPicture> Placed() const;
  // Takes the result the worker left, on the window's thread.
  void TakeArrived();

  std::function<void()> viewShown_;
  HFONT font_;
  HWND pictures_ = nullptr;
  HWND status_ = nullptr;
  HWND facts_ = nullptr;
  TBoardView shown_;
  TBoardViewRequest asked_;  // the request of the view shown or coming
  std::vector<TDib> dibs_;  // of shown_'s pictures
  std::unique_ptr<TLargePictureView> large_;
  bool drawing_ = false;
  std::unique_ptr<TPostedBoardView> posted_;  // last: it delivers into everything above
};

}  // namespace winapp
