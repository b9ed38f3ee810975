// Focus: the board view worker delivers only the newest request's result, drops one that a
// newer request overtook while it was drawn, lets the same request asked again ride on the
// drawing under way, turns a failure into the note, and stops cleanly (joined, nothing
// delivered after) when destroyed in the middle of a drawing.
#include "core/BoardViewWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A drawing that waits at a gate until the test opens it, and records what it was asked.
class GatedDraw {
 public:
  TBoardView operator()(const TBoardViewRequest& request) {
    std::unique_lock<std::mutex> lock(mutex_);
    started_.push_back(request.folder);
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    TBoardView view;
    view.note = "drawn " + request.folder;
    return view;
  }
  void Open() {
    const std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Waits until count drawings have started.
  void AwaitStarted(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    ASSERT_TRUE(changed_.wait_for(lock, 10s, [&] { return started_.size() >= count; }));
  }
  std::vector<std::string> Started() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return started_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> started_;
  bool open_ = false;
};

// What the worker delivered, in order; waits for a count of them.
class Deliveries {
 public:
  void operator()(TBoardViewResult result) {
    const std::lock_guard<std::mutex> lock(mutex_);
    results_.push_back(std::move(result));
    arrived_.notify_all();
  }
  std::vector<TBoardViewResult> Await(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    arrived_.wait_for(lock, 10s, [&] { return results_.size() >= count; });
    return results_;
  }
  std::vector<TBoardViewResult> Now() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return results_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<TBoardViewResult> results_;
};

TBoardViewRequest Folder(const std::string& name) {
  TBoardViewRequest request;
  request.folder = name;
  return request;
}

TEST(BoardViewWorker, OnlyTheNewestRequestIsDeliveredAndOvertakenResultsAreDropped) {
  GatedDraw draw;
  Deliveries delivered;
  TBoardViewWorker worker([&](TBoardViewResult r) { delivered(std::move(r)); },
                          [&](const TBoardViewRequest& r) { return draw(r); });
  const uint64_t first = worker.Ask(Folder("a"));
  draw.AwaitStarted(1);
  // Asked while "a" draws: "b" is replaced by "c" before the worker takes it.
  const uint64_t second = worker.Ask(Folder("b"));
  const uint64_t third = worker.Ask(Folder("c"));
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_FALSE(worker.IsNewest(first));
  EXPECT_TRUE(worker.IsNewest(third));
  EXPECT_TRUE(worker.Busy());
  draw.Open();
  const std::vector<TBoardViewResult> results = delivered.Await(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].ticket, third);
  EXPECT_EQ(results[0].view.note, "drawn c");
  EXPECT_EQ(draw.Started(), (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(worker.Busy());

  // The worker draws again for the next request, and delivers each in turn.
  const uint64_t fourth = worker.Ask(Folder("d"));
  ASSERT_EQ(delivered.Await(2).size(), 2u);
  EXPECT_EQ(delivered.Now()[1].ticket, fourth);
  EXPECT_EQ(delivered.Now()[1].view.note, "drawn d");
}

TEST(BoardViewWorker, TheSameRequestWhileItDrawsIsThatDrawingAndAfterItIsDrawnAnew) {
  GatedDraw draw;
  Deliveries delivered;
  TBoardViewWorker worker([&](TBoardViewResult r) { delivered(std::move(r)); },
                          [&](const TBoardViewRequest& r) { return draw(r); });
  const uint64_t first = worker.Ask(Folder("a"));
  draw.AwaitStarted(1);
  EXPECT_EQ(worker.Ask(Folder("a")), first);  // a keystroke elsewhere: the drawing goes on
  draw.Open();
  ASSERT_EQ(delivered.Await(1).size(), 1u);
  EXPECT_EQ(delivered.Now()[0].ticket, first);
  // Delivered: the files may have changed since, so the same request draws again.
  const uint64_t again = worker.Ask(Folder("a"));
  EXPECT_GT(again, first);
  ASSERT_EQ(delivered.Await(2).size(), 2u);
  EXPECT_EQ(delivered.Now()[1].ticket, again);
  EXPECT_EQ(draw.Started(), (std::vector<std::string>{"a", "a"}));
}

TEST(BoardViewWorker, AFailedDrawingComesBackAsTheNote) {
  Deliveries delivered;
  TBoardViewWorker worker([&](TBoardViewResult r) { delivered(std::move(r)); },
                          [](const TBoardViewRequest&) -> TBoardView { throw std::runtime_error("图片太大"); });
  worker.Ask(Folder("a"));
  const std::vector<TBoardViewResult> results = delivered.Await(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].view.note, "图片太大");
  EXPECT_TRUE(results[0].view.pictures.empty());
}

TEST(BoardViewWorker, DestroyedWhileDrawingItWaitsForTheDrawingAndDeliversNothing) {
  GatedDraw draw;
  std::atomic<int> delivered{0};
  std::atomic<bool> drawingEnded{false};
  auto worker = std::make_unique<TBoardViewWorker>([&](TBoardViewResult) { ++delivered; },
                                                   [&](const TBoardViewRequest& r) {
                                                     TBoardView view = draw(r);
                                                     drawingEnded = true;
                                                     return view;
                                                   });
  worker->Ask(Folder("a"));
  draw.AwaitStarted(1);
  worker->Ask(Folder("b"));  // waiting: never drawn
  // The drawing ends only some time after the destruction has begun.
  std::future<void> opener = std::async(std::launch::async, [&] {
    std::this_thread::sleep_for(100ms);
    draw.Open();
  });
  worker.reset();
  EXPECT_TRUE(drawingEnded);  // joined: the drawing had ended before the destructor returned
  opener.get();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(draw.Started(), std::vector<std::string>{"a"});
}

TEST(BoardViewWorker, DestroyedIdleOrRightAfterAnAskItStopsAtOnce) {
  for (bool ask : {false, true}) {
    std::atomic<int> delivered{0};
    {
      TBoardViewWorker worker([&](TBoardViewResult) { ++delivered; },
                              [](const TBoardViewRequest&) { return TBoardView{}; });
      if (ask) worker.Ask(Folder("a"));
    }
    const int afterDestruction = delivered;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(delivered, afterDestruction) << ask;
    EXPECT_LE(afterDestruction, 1) << ask;
  }
}

}  // namespace
