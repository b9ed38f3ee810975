#include "core/BoardViewWorker.h"

#include <exception>

TBoardViewWorker::TBoardViewWorker(TDelivery deliver, TDraw draw)
    : deliver_(std::move(deliver)), draw_(std::move(draw)), thread_([this] { Run(); }) {}

TBoardViewWorker::~TBoardViewWorker() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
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

TBoardView TBoardViewWorker::DrawGuarded(const TBoardViewRequest& request) const {
  try {
    return draw_(request);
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
    lock.unlock();
    TBoardView view = DrawGuarded(request);
    lock.lock();
    // Delivered under the lock: once the destructor has set stopping_, nothing more goes out.
    if (stopping_) return;
    if (ticket != newest_) continue;  // overtaken: the newer request is waiting
    finished_ = ticket;
    deliver_({ticket, std::move(view)});
  }
}
