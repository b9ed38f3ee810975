#include "winapp/PostedBoardView.h"

namespace winapp {

TPostedBoardView::TPostedBoardView(HWND window, UINT arrived) {
  worker_ = std::make_unique<TBoardViewWorker>([this, window, arrived](TBoardViewResult result) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      arrived_ = std::move(result);
    }
    PostMessageW(window, arrived, 0, 0);
  });
}

TPostedBoardView::~TPostedBoardView() { worker_.reset(); }

std::optional<TBoardView> TPostedBoardView::TakeNewest() {
  std::optional<TBoardViewResult> result;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    result.swap(arrived_);
  }
  if (!result || !worker_->IsNewest(result->ticket)) return std::nullopt;
  return std::move(result->view);
}

}  // namespace winapp
