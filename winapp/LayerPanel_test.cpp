// Focus: the layer panel of the Windows window as a user meets it: opened on the screen and
// clear of the window's buttons wherever the window stands or goes, Tab and Shift+Tab through its
// controls, 关闭 and Escape that close it, no caption glyph to draw; and the window's place
// and the panel's open state remembered beside the Option block, the designed place kept
// for a place no screen shows; the window stepping aside for the panel and back once the
// panel closes.
#include "platform/win32/WinApi.h"

#include <gtest/gtest.h>

#include "core/Settings.h"
#include "core/WindowPlace.h"
#include "platform/FileStream.h"
#include "winapp/ControlText.h"
#include "winapp/Screens.h"
#include "winapp/testing/WindowFixture.h"

namespace winapp {
namespace {

using testing::WindowTest;

TScreenRect Buttons(const TfrmZOR& w) {
  const TScreenRect generate = FrameOf(w.edtGenerate), close = FrameOf(w.edtClose);
  return {generate.left, generate.top, close.Right() - generate.left, close.Bottom() - generate.top};
}

// Presses a key on the control that has the focus, through the program's dispatch.
void Press(TfrmZOR& w, WPARAM key, bool shift = false) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  MSG down{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
  DispatchOne(w.Handle(), down, w.Keys());
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
}

TEST_F(WindowTest, ThePanelOpensOnTheScreenAndNeverOverTheButtons) {
  TfrmZOR& w = Open();
  w.Show(SW_SHOW);
  const TScreenRect work = WorkAreaOf(w.Handle());
  const TScreenRect window = FrameOf(w.Handle());
  // The window at the screen's left edge, its centre, its right edge, and enlarged to fill it.
  const TScreenRect places[] = {
      {work.left, work.top, window.width, window.height},
      {work.left + (work.width - window.width) / 2, work.top + (work.height - window.height) / 2, window.width,
       window.height},
      {work.Right() - window.width, work.top, window.width, window.height},
      work,
  };
  for (const TScreenRect& at : places) {
    SetWindowPos(w.Handle(), nullptr, at.left, at.top, at.width, at.height, SWP_NOZORDER);
    TLayerPanel& opened = w.OpenLayerPanel();
    const TScreenRect panel = FrameOf(opened.Handle());
    const std::string where = std::to_string(at.left) + "," + std::to_string(at.top);
    EXPECT_TRUE(Contains(work, panel)) << where;
    EXPECT_TRUE(Intersection(panel, Buttons(w)).Empty()) << where;
    // Beside the window whenever one side has room for the panel's least width.
    const int least = opened.SmallestFrame().width + kPanelGap;
    if (at.left - work.left >= least || work.Right() - at.Right() >= least) {
      EXPECT_TRUE(Intersection(panel, FrameOf(w.Handle())).Empty()) << where;
    }
  }
  // Moving the window with the panel open: the panel gets out of the buttons' way.
  for (const TScreenRect& at : places) {
    SetWindowPos(w.Handle(), nullptr, at.left, at.top, at.width, at.height, SWP_NOZORDER);
    const TScreenRect panel = FrameOf(w.LayerPanel()->Handle());
    EXPECT_TRUE(Contains(work, panel)) << "moved to " << at.left << "," << at.top;
    EXPECT_TRUE(Intersection(panel, Buttons(w)).Empty()) << "moved to " << at.left << "," << at.top;
  }
}

TEST_F(WindowTest, ThePanelTakesTheScreensRoomAndTheWindowComesBackWhenItCloses) {
  TfrmZOR& w = Open();
  w.Show(SW_SHOW);
  const TScreenRect work = WorkAreaOf(w.Handle()), frame = FrameOf(w.Handle());
  SetWindowPos(w.Handle(), nullptr, work.left + (work.width - frame.width) / 2, work.top + 40, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  const TScreenRect designed = FrameOf(w.Handle());
  TLayerPanel& panel = w.OpenLayerPanel();
  const TScreenRect aside = FrameOf(w.Handle()), placed = FrameOf(panel.Handle());
  // Centred, the window leaves the panel less room on either side than at the left edge.
  EXPECT_EQ(aside.left, work.left);
  EXPECT_EQ(aside.top, designed.top);
  EXPECT_TRUE(Contains(work, placed));
  EXPECT_TRUE(Intersection(placed, aside).Empty());
  EXPECT_GT(placed.width, work.Right() - designed.Right());
  EXPECT_GT(placed.width, designed.left - work.left);
  SendMessageW(panel.CloseButton(), BM_CLICK, 0, 0);
  EXPECT_EQ(FrameOf(w.Handle()), designed);

  // Moved by the user while the panel is open, the window stays where it was put.
  w.OpenLayerPanel();
  const TScreenRect moved = FrameOf(w.Handle());
  SetWindowPos(w.Handle(), nullptr, moved.left + 30, moved.top + 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessageW(panel.CloseButton(), BM_CLICK, 0, 0);
  EXPECT_EQ(FrameOf(w.Handle()).left, moved.left + 30);
  EXPECT_EQ(FrameOf(w.Handle()).top, moved.top + 10);
}

TEST_F(WindowTest, TabMovesThroughThePanelAndItsCloseButtonAndEscapeCloseIt) {
  TfrmZOR& w = Open();
  w.Show(SW_SHOW);
  TLayerPanel& panel = w.OpenLayerPanel();
  // No caption buttons, whose close glyph a system without the symbol font shows as "r".
  EXPECT_FALSE(GetWindowLongPtrW(panel.Handle(), GWL_STYLE) & WS_SYSMENU);
  EXPECT_EQ(TextOf(panel.CloseButton()), "关闭");

  SetFocus(panel.RecognitionBox());
  const HWND pictures = panel.PicturePane().Pictures();
  const HWND forward[] = {panel.Layers(), panel.Warnings(), panel.CloseButton(), pictures, panel.RecognitionBox()};
  for (HWND next : forward) {
    Press(w, VK_TAB);
    EXPECT_EQ(GetFocus(), next);
  }
  const HWND backward[] = {pictures, panel.CloseButton(), panel.Warnings(), panel.Layers(), panel.RecognitionBox()};
  for (HWND next : backward) {
    Press(w, VK_TAB, true);
    EXPECT_EQ(GetFocus(), next);
  }
  // Tab leaves the main window's controls where they were.
  SetFocus(w.edtClose);
  Press(w, VK_TAB);
  EXPECT_EQ(GetFocus(), w.edtPerson);

  SendMessageW(panel.CloseButton(), BM_CLICK, 0, 0);
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_FALSE(IsWindowVisible(panel.Handle()));
  EXPECT_EQ(GetActiveWindow(), w.Handle());  // the keys go back to the window
  w.OpenLayerPanel();
  SetFocus(panel.Layers());
  Press(w, VK_ESCAPE);
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_TRUE(IsWindow(w.Handle()));
}

TEST_F(WindowTest, ThePlaceAndTheOpenPanelAreRememberedBesideTheOptionBlock) {
  const std::string ini = dir / "tavelo.ini";
  TSettings s;
  s.name = "张三";
  SaveSettingsFile(ini, s);
  const std::string designed = platform::ReadWholeFile(ini);

  // Moved and enlarged, the panel left open: both come back at the next start.
  TfrmZOR& w = Open();
  const TScreenRect work = WorkAreaOf(w.Handle());
  const TScreenRect frame = FrameOf(w.Handle());
  SetWindowPos(w.Handle(), nullptr, work.left + 10, work.top + 20, frame.width + 40, frame.height + 30, SWP_NOZORDER);
  w.Show(SW_SHOW);
  w.OpenLayerPanel();
  CloseByTitleBar();
  const std::string saved = platform::ReadWholeFile(ini);
  EXPECT_EQ(saved.substr(0, designed.size()), designed);  // the Option block as it was
  const std::optional<TSettings> back = LoadSettingsFile(ini);
  ASSERT_TRUE(back);
  const TScreenRect place{work.left + 10, work.top + 20, 641, 553};
  EXPECT_EQ(back->window, place);
  EXPECT_EQ(back->layerPanel, true);

  frm.reset();
  TfrmZOR& again = Open();
  const TScreenRect frameAgain = FrameOf(again.Handle());
  EXPECT_EQ(frameAgain.left, place.left);
  EXPECT_EQ(frameAgain.top, place.top);
  RECT client;
  GetClientRect(again.Handle(), &client);
  EXPECT_EQ(client.right, 641);
  EXPECT_EQ(client.bottom, 553);
  again.Show(SW_SHOW);
  ASSERT_NE(again.LayerPanel(), nullptr);
  EXPECT_TRUE(again.LayerPanel()->IsOpen());
  EXPECT_EQ(GetFocus(), again.edtClose);  // the panel comes back without taking the focus

  // Closed now: closed at the next start too.
  SendMessageW(again.LayerPanel()->CloseButton(), BM_CLICK, 0, 0);
  CloseByTitleBar();
  frm.reset();
  Open().Show(SW_SHOW);
  EXPECT_EQ(frm->LayerPanel(), nullptr);

  // A place no screen shows any more: the designed place.
  frm.reset();
  s.window = TScreenRect{work.Right() + 100, work.top, 601, 523};
  SaveSettingsFile(ini, s);
  EXPECT_EQ(FrameOf(Open().Handle()).left, kDesignedPlace.left);
  EXPECT_EQ(FrameOf(frm->Handle()).top, kDesignedPlace.top);
}

}  // namespace
}  // namespace winapp
