// Draws board views on a thread of its own, so that a window stays responsive while a
// large folder is read and drawn. Only the newest request counts: one asked while another
// draws replaces any still waiting and stops the drawing under way, whose result (if it
// ends before it sees the stop) is dropped; so is the worker's last drawing when it is
// destroyed, which stops it rather than waiting for it. A stopped drawing shows nothing.
// The result reaches the window through a delivery function that runs on the worker's
// thread; each window hands it on to its own thread (a queued call, a posted message) and
// checks IsNewest there, since a request may have come in between.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "core/BoardView.h"

struct TBoardViewResult {
  uint64_t ticket = 0;  // the one Ask returned for its request
  TBoardView view;
};

class TBoardViewWorker {
 public:
  // Runs on the worker's thread, with the worker's lock held: it must only hand the result
  // on, never call the worker.
  using TDelivery = std::function<void(TBoardViewResult)>;
  // Draws a request; ends early by raising artwork::DrawingStopped once its token is stopped.
  using TDraw = std::function<TBoardView(const TBoardViewRequest&, std::stop_token)>;

  explicit TBoardViewWorker(TDelivery deliver, TDraw draw = DrawBoardView);
  // Stops a drawing under way, waits for it to end and delivers nothing more.
  ~TBoardViewWorker();
  TBoardViewWorker(const TBoardViewWorker&) = delete;
  TBoardViewWorker& operator=(const TBoardViewWorker&) = delete;

  // Asks for request to be drawn; returns its ticket, larger than every ticket before it.
  // The same request as the newest one, while that is still waiting or being drawn, is
  // that one (its ticket again): a keystroke elsewhere in the window does not start a
  // large folder over.
  uint64_t Ask(TBoardViewRequest request);
  // True while no request newer than ticket has been asked for.
  bool IsNewest(uint64_t ticket) const;
  // True from the first Ask until the newest request's result is delivered.
  bool Busy() const;

 private:
  void Run();
  // The drawing, with an unexpected failure (memory, a picture too large) as the note;
  // nothing when it was stopped.
  std::optional<TBoardView> DrawGuarded(const TBoardViewRequest& request, std::stop_token stop) const;
  static TBoardView DrawBoardView(const TBoardViewRequest& request, std::stop_token stop);

  TDelivery deliver_;
  TDraw draw_;
  mutable std::mutex mutex_;
  std::condition_variable asked_;
  std::optional<TBoardViewRequest> waiting_;  // the newest request not yet taken
  TBoardViewRequest newestRequest_;           // a copy of the newest request
  uint64_t newest_ = 0;                       // the ticket of the newest request
  uint64_t finished_ = 0;                     // the ticket of the last result delivered or dropped
  bool stopping_ = false;
  std::stop_source drawing_;  // stops the drawing under way
  std::thread thread_;  // last: it starts once everything above exists
};
