// Focus: a real pack from the window with its own hooks: the line between the about text and
// the buttons becomes a progress bar over the line's box that climbs to 100 while the archive
// is written, the pointer is the wait cursor over the window, its controls and the open layer
// panel whenever the window handles its messages meanwhile; afterwards the line and the arrow
// are back.
#include "platform/win32/WinApi.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/testing/BoardFixtures.h"
#include "platform/Exception.h"
#include "platform/UiHooks.h"
#include "winapp/ControlText.h"
#include "winapp/Screens.h"
#include "winapp/testing/WindowFixture.h"

namespace winapp {
namespace {

using testing::WindowTest;

class PackTest : public WindowTest {
 protected:
  // The window with the Win32 hooks, as the program has them, except for the boxes (which
  // would wait for a click), over a board whose archive takes many writes.
  TfrmZOR& PackingWindow() {
    const std::string board = dir.MakeDir("board");
    // Bytes that compress poorly: the archive takes many blocks to write.
    dir.Write("board/b.GTL", core::testing::Noise(900000, 7));
    dir.Write("board/b.GBL", core::testing::Noise(600000, 7));
    frm = std::make_unique<TfrmZOR>(dir / "tavelo.exe");
    frm->SetClock([] { return testing::kMinute; });
    frm->Create();
    platform::Hooks().messageBox = [this](const std::string& text) { recorder.messages.push_back(text); };
    platform::Hooks().errorBox = [this](const std::string& text) { recorder.errors.push_back(text); };
    frm->edtPath->SetPath(board);
    SetTicked(frm->chkLayers[3], true);
    SetTicked(frm->chkLayers[7], true);
    SetTicked(frm->chkZIP, true);
    SetText(frm->edtPerson, "pack");
    frm->Show(SW_SHOW);
    return *frm;
  }
};

HWND ProgressBar(const TfrmZOR& w) { return FindWindowExW(w.Handle(), nullptr, PROGRESS_CLASSW, nullptr); }

bool WaitCursorOver(HWND control) {
  SendMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return GetCursor() == LoadCursorW(nullptr, IDC_WAIT);
}

TEST_F(PackTest, APackShowsItsProgressOverTheLineAndTheWaitCursorOverEveryWindow) {
  TfrmZOR& w = PackingWindow();
  TLayerPanel& panel = w.OpenLayerPanel();
  EXPECT_EQ(ProgressBar(w), nullptr);

  std::vector<int> seen;  // the bar's position each time the window handled its messages
  int waitEverywhere = 0, samples = 0;
  RECT barBox{}, lineBox{};
  const auto pump = platform::Hooks().processEvents;
  platform::Hooks().processEvents = [&] {
    pump();
    ++samples;
    if (WaitCursorOver(w.Handle()) && WaitCursorOver(w.edtGenerate) && WaitCursorOver(w.edtPerson) &&
        WaitCursorOver(panel.Layers()))
      ++waitEverywhere;
    HWND bar = ProgressBar(w);
    if (bar == nullptr || !IsWindowVisible(bar)) return;
    seen.push_back(static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)));
    EXPECT_FALSE(IsWindowVisible(w.Bevel1));
    GetWindowRect(bar, &barBox);
    GetWindowRect(w.Bevel1, &lineBox);
  };
  SendMessageW(w.edtGenerate, BM_CLICK, 0, 0);

  ASSERT_TRUE(recorder.errors.empty()) << recorder.errors[0];
  ASSERT_EQ(recorder.messages.size(), 1u);
  EXPECT_GT(samples, 10);
  EXPECT_EQ(waitEverywhere, samples);
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 100);
  EXPECT_LT(seen.front(), 50);
  // The bar fills the line's box: as wide, ending where the line ends, as tall as the box.
  EXPECT_EQ(barBox.left, lineBox.left);
  EXPECT_EQ(barBox.right, lineBox.right);
  EXPECT_EQ(barBox.bottom, lineBox.bottom);
  EXPECT_EQ(barBox.bottom - barBox.top, kBevelBoxHeight);

  // After the run: the line as designed, no bar, the window's own pointer.
  EXPECT_EQ(ProgressBar(w), nullptr);
  EXPECT_TRUE(IsWindowVisible(w.Bevel1));
  EXPECT_FALSE(WaitCursorOver(w.edtGenerate));
  EXPECT_FALSE(WaitCursorOver(panel.Layers()));
}

TEST_F(PackTest, ARunEndedByAnErrorMidWayAlsoGivesTheLineAndThePointerBack) {
  TfrmZOR& w = PackingWindow();
  int samples = 0;
  bool barShown = false;
  const auto pump = platform::Hooks().processEvents;
  platform::Hooks().processEvents = [&] {
    pump();
    barShown = barShown || ProgressBar(w) != nullptr;
    if (++samples == 5) throw Exception("Stream write error");  // as a full disk would
  };
  SendMessageW(w.edtGenerate, BM_CLICK, 0, 0);
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0], "Stream write error");
  EXPECT_TRUE(recorder.messages.empty());
  EXPECT_TRUE(barShown);
  EXPECT_EQ(ProgressBar(w), nullptr);
  EXPECT_TRUE(IsWindowVisible(w.Bevel1));
  EXPECT_FALSE(WaitCursorOver(w.edtGenerate));
}

}  // namespace
}  // namespace winapp
