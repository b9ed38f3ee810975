// TProgressLine: while an archive is written, the line between the about label and the
// buttons (Bevel1) gives way to a progress bar of the whole run over the line's box; when
// the object goes, at the end of the run however it ends, the line is back as designed.
#pragma once

#include "platform/win32/WinApi.h"

namespace winapp {

class TProgressLine {
 public:
  // line: the bevel; boxHeight: the height of the box the line is drawn at the bottom of.
  TProgressLine(HWND line, int boxHeight) : line_(line), boxHeight_(boxHeight) {}
  ~TProgressLine();
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;

  // Shows percent (0 to 100) of the run; the first call puts the bar in the line's place.
  // The bar repaints when the writer next lets the window handle its messages.
  void Show(int percent);
  HWND Bar() const { return bar_; }  // null until the first Show

 private:
  RECT Box() const;  // the line's box in its parent's client area, as it is now

  HWND line_;
  int boxHeight_;
  HWND bar_ = nullptr;
  RECT at_{};        // where the bar stands
  int percent_ = -1;
};

}  // namespace winapp
