// Focus: the board view worker delivers only the newest request's result, stops the drawing
// a newer request overtook and drops whatever it made, lets the same request asked again ride
// on the drawing under way, turns a failure into the note (but a stop into nothing), and
// when destroyed in the middle of a drawing stops it, joins and delivers nothing after; a
// real drawing of a large board is stopped by a newer request.
#include "core/BoardViewWorker.h"

#include <gtest/gtest.h>

#include "artwork/DrawingStop.h"
#include "core/testing/DrawableBoard.h"
#include "platform/testing/TempDir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A drawing that waits at a gate until the test opens it or its stop is asked for, as the
// real drawing looks at its token, and records what it was asked and what was stopped.
class GatedDraw {
 public:
  TBoardView operator()(const TBoardViewRequest& request, std::stop_token stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    started_.push_back(request.folder);
    changed_.notify_all();
    if (!changed_.wait(lock, stop, [this] { return open_; })) {
      stopped_.push_back(request.folder);
      throw artwork::DrawingStopped();
    }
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
  std::vector<std::string> Stopped() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return stopped_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::vector<std::string> started_, stopped_;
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

TEST(BoardViewWorker, ANewerRequestStopsTheDrawingUnderWayAndOnlyTheNewestIsDelivered) {
  GatedDraw draw;
  Deliveries delivered;
  TBoardViewWorker worker([&](TBoardViewResult r) { delivered(std::move(r)); },
                          [&](const TBoardViewRequest& r, std::stop_token stop) { return draw(r, std::move(stop)); });
  const uint64_t first = worker.Ask(Folder("a"));
  draw.AwaitStarted(1);
  // Asked while "a" draws: "a" is stopped, and "b" is overtaken by "c" (replaced before the
  // worker takes it, or stopped in its turn).
  const uint64_t second = worker.Ask(Folder("b"));
  const uint64_t third = worker.Ask(Folder("c"));
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_FALSE(worker.IsNewest(first));
  EXPECT_TRUE(worker.IsNewest(third));
  EXPECT_TRUE(worker.Busy());
  const std::vector<std::string> started = draw.Started();
  draw.AwaitStarted(started.back() == "b" ? 3 : 2);
  EXPECT_EQ(draw.Started().back(), "c");
  draw.Open();
  const std::vector<TBoardViewResult> results = delivered.Await(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].ticket, third);
  EXPECT_EQ(results[0].view.note, "drawn c");
  const std::vector<std::string> stopped = draw.Stopped();
  ASSERT_FALSE(stopped.empty());
  EXPECT_EQ(stopped[0], "a");  // never drawn to its end
  EXPECT_EQ(std::count(stopped.begin(), stopped.end(), "c"), 0);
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
                          [&](const TBoardViewRequest& r, std::stop_token stop) { return draw(r, std::move(stop)); });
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
                          [](const TBoardViewRequest&, std::stop_token) -> TBoardView {
                            throw std::runtime_error("图片太大");
                          });
  worker.Ask(Folder("a"));
  const std::vector<TBoardViewResult> results = delivered.Await(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].view.note, "图片太大");
  EXPECT_TRUE(results[0].view.pictures.empty());
}

TEST(BoardViewWorker, DestroyedWhileDrawingItStopsTheDrawingJoinsAndDeliversNothing) {
  GatedDraw draw;
  std::atomic<int> delivered{0};
  std::atomic<bool> drawingEnded{false};
  struct MarkEnd {
    std::atomic<bool>& ended;
    ~MarkEnd() { ended = true; }
  };
  auto worker = std::make_unique<TBoardViewWorker>([&](TBoardViewResult) { ++delivered; },
                                                   [&](const TBoardViewRequest& r, std::stop_token stop) {
                                                     const MarkEnd mark{drawingEnded};
                                                     return draw(r, std::move(stop));
                                                   });
  worker->Ask(Folder("a"));
  draw.AwaitStarted(1);
  // The gate is never opened: only the stop the destructor asks for ends the drawing.
  worker.reset();
  EXPECT_TRUE(drawingEnded);  // joined: the drawing had ended before the destructor returned
  EXPECT_EQ(draw.Stopped(), std::vector<std::string>{"a"});
  EXPECT_EQ(delivered, 0);
}

TEST(BoardViewWorker, DestroyedIdleOrRightAfterAnAskItStopsAtOnce) {
  for (bool ask : {false, true}) {
    std::atomic<int> delivered{0};
    {
      TBoardViewWorker worker([&](TBoardViewResult) { ++delivered; },
                              [](const TBoardViewRequest&, std::stop_token) { return TBoardView{}; });
      if (ask) worker.Ask(Folder("a"));
    }
    const int afterDestruction = delivered;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(delivered, afterDestruction) << ask;
    EXPECT_LE(afterDestruction, 1) << ask;
  }
}

// The real drawing of a board whose copper takes seconds to read is stopped by a newer
// request, which is delivered alone; the stopped drawing leaves no note and no picture.
TEST(BoardViewWorker, ANewerRequestStopsARealDrawingOfALargeBoard) {
  platform::testing::TempDir dir;
  const std::string large = core::testing::WriteLargeBoard(dir, "large", 30'000'000);
  const std::string small = core::testing::WriteDrawableBoard(dir);
  Deliveries delivered;
  std::atomic<int> stopped{0};
  std::promise<void> started;
  TBoardViewWorker worker([&](TBoardViewResult r) { delivered(std::move(r)); },
                          [&](const TBoardViewRequest& r, std::stop_token stop) {
                            if (r.folder == large) started.set_value();
                            try {
                              return BoardViewOf(r, stop);
                            } catch (const artwork::DrawingStopped&) {
                              ++stopped;
                              throw;
                            }
                          });
  const auto boardOf = [](const std::string& folder) {
    const TLayerPreview preview = core::testing::PreviewAllTicked(folder);
    return BoardViewRequestOf(folder, &preview, -1);
  };
  worker.Ask(boardOf(large));
  started.get_future().wait();
  const uint64_t newer = worker.Ask(boardOf(small));
  const std::vector<TBoardViewResult> results = delivered.Await(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].ticket, newer);
  EXPECT_EQ(results[0].view.pictures.size(), 2u);
  EXPECT_EQ(stopped, 1);
}

}  // namespace
