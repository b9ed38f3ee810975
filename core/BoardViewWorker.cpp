#include "core/BoardViewWorker.h"

#include <exception>

#include "artwork/DrawingStop.h"

TBoardViewWorker::TBoardViewWorker(TDelivery deliver, TDraw draw)
    : deliver_(std::move(deliver)), draw_(std::move(draw)), thread_([this] { Run(); }) {}

TBoardViewWorker::~TBoardViewWorker() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    drawing_.request_stop();
  }
  asked_.notify_one();
  thread_.join();
}

uint64_t TBoardViewWorker::Ask(TBoardViewRequest request) {
  uint64_t ticket = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (finished_ != newest_ && SameRequest(request, newestRequest_)) return newest_;
    newestRequest_ = request;
    waiting_ = std::move(request);
    ticket = ++newest_;
    drawing_.request_stop();  // whatever is being drawn has been overtaken
  }
  asked_.notify_one();
  return ticket;
}

bool TBoardViewWorker::IsNewest(uint64_t ticket) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return ticket == newest_;
}

bool TBoardViewWorker::Busy() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return finished_ != newest_;
}

TBoardView TBoardViewWorker::DrawBoardView(const TBoardViewRequest& request, std::stop_token stop) {
  return BoardViewOf(request, stop);
}

std::optional<TBoardView> TBoardViewWorker::DrawGuarded(const TBoardViewRequest& request,
                                                        std::stop_token stop) const {
  try {
    return draw_(request, std::move(stop));
  } catch (const artwork::DrawingStopped&) {
    return std::nullopt;  // asked for: by a newer request, or the window closing
  } catch (const std::exception& e) {
    TBoardView failed;
    failed.note = e.what();
    return failed;
  }
}

void TBoardViewWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    asked_.wait(lock, [this] { return stopping_ || waiting_.has_value(); });
    if (stopping_) return;
    const TBoardViewRequest request = std::move(*waiting_);
    waiting_.reset();
    const uint64_t ticket = newest_;
    drawing_ = std::stop_source();  // a fresh one: the last was stopped by this request's Ask
    const std::stop_token stop = drawing_.get_token();
    lock.unlock();
    std::optional<TBoardView> view = DrawGuarded(request, stop);
    lock.lock();
    // Delivered under the lock: once the destructor has set stopping_, nothing more goes out.
    if (stopping_) return;
    if (ticket != newest_ || !view) continue;  // overtaken (or stopped by it): the newer request is waiting
    finished_ = ticket;
    deliver_({ticket, std::move(*view)});
  }
}
