// Core's board view worker for a Win32 window: the worker's thread leaves each drawing
// here and posts a message to the window, whose own thread then takes the drawing. Shared
// by the layer panel's pictures and the large view.
#pragma once

#include "platform/win32/WinApi.h"

#include <memory>
#include <mutex>
#include <optional>

#include "core/BoardViewWorker.h"

namespace winapp {

class TPostedBoardView {
 public:
  // Each drawing done posts `arrived` to window, which answers it with TakeNewest.
  TPostedBoardView(HWND window, UINT arrived);
  // The worker stops and joins before anything else goes: nothing arrives for an owner
  // being taken apart.
  ~TPostedBoardView();
  TPostedBoardView(const TPostedBoardView&) = delete;
  TPostedBoardView& operator=(const TPostedBoardView&) = delete;

  void Ask(TBoardViewRequest request) { worker_->Ask(std::move(request)); }
  // The drawing left since the last take, when it answers the newest request; nothing when
  // none is left or a newer one is on its way.
  std::optional<TBoardView> TakeNewest();

 private:
  std::mutex mutex_;
  std::optional<TBoardViewResult> arrived_;  // left by the worker's thread
  std::unique_ptr<TBoardViewWorker> worker_;  // last: it delivers into what is above
};

}  // namespace winapp
