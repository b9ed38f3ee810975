#include "winapp/ProgressLine.h"

#include <commctrl.h>

#include "platform/Exception.h"

namespace winapp {

TProgressLine::~TProgressLine() {
  if (bar_ == nullptr) return;
  DestroyWindow(bar_);
  ShowWindow(line_, SW_SHOWNA);
}

RECT TProgressLine::Box() const {
  RECT r;
  GetWindowRect(line_, &r);
  MapWindowPoints(nullptr, GetParent(line_), reinterpret_cast<POINT*>(&r), 2);
  r.top = r.bottom - boxHeight_;
  return r;
}

void TProgressLine::Show(int percent) {
  const RECT box = Box();
  if (bar_ == nullptr) {
    // The line hides meanwhile: a sibling beneath the bar would paint over it now and then.
    bar_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | PBS_SMOOTH, box.left, box.top, box.right - box.left,
                           box.bottom - box.top, GetParent(line_), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (bar_ == nullptr) throw Exception("Cannot create the progress bar.");
    SendMessageW(bar_, PBM_SETRANGE32, 0, 100);
    ShowWindow(line_, SW_HIDE);
    ShowWindow(bar_, SW_SHOWNA);
    at_ = box;
  } else if (!EqualRect(&box, &at_)) {  // the window was resized during the run
    MoveWindow(bar_, box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
    at_ = box;
  }
  if (percent == percent_) return;  // the writer reports far more often than the value changes
  percent_ = percent;
  SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

}  // namespace winapp
