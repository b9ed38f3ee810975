// Focus: the board's pictures in the Windows window's layer panel: opened on a board folder,
// the panel ends up painting both sides with their captions and showing the facts; choosing
// a layer row shows that layer alone and choosing none brings the board back; the pictures
// open large from the keyboard or a double-click, drawn at the screen's size, the other side
// a key away and Esc closing them; and the window keeps serving its messages while a large
// folder draws.
#include "platform/win32/WinApi.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/BoardView.h"
#include "core/LargeView.h"
#include "core/PictureArrangement.h"
#include "core/testing/DrawableBoard.h"
#include "winapp/ControlText.h"
#include "winapp/Screens.h"
#include "winapp/WinHooks.h"
#include "winapp/testing/WindowFixture.h"

namespace winapp {
namespace {

constexpr int kGTL = 3;

class PicturePaneTest : public testing::WindowTest {
 protected:
  // Lets the window's messages run until done holds or seconds pass.
  static bool RunUntil(const std::function<bool()>& done, int seconds = 60) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
    while (!done()) {
      if (GetTickCount64() > end) return false;
      ProcessPendingMessages(nullptr);
      DrainQuit();
      Sleep(5);
    }
    return true;
  }
};

// How many pixels of what the window paints pass, as it paints them into a bitmap.
int PixelsPainted(HWND window, const std::function<bool(int r, int g, int b)>& passes) {
  RECT client;
  GetClientRect(window, &client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return 0;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  int count = 0;
  const auto* pixels = static_cast<const uint8_t*>(bits);
  for (int i = 0; i < width * height; ++i) count += passes(pixels[4 * i + 2], pixels[4 * i + 1], pixels[4 * i]) ? 1 : 0;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return count;
}

bool Greenish(int r, int g, int b) { return g > r + 30 && g > b + 10; }
bool Golden(int r, int g, int b) { return r > b + 60 && g > b + 40; }
bool Dark(int r, int g, int b) { return r < 60 && g < 60 && b < 60; }

// Presses a key on the window that has the focus, through the program's dispatch.
void Press(TfrmZOR& w, WPARAM key) {
  MSG down{GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
  DispatchOne(w.Handle(), down, w.Keys());
}

TEST_F(PicturePaneTest, ThePicturesOpenLargeDrawnAtTheScreensSizeAndEscapeClosesThem) {
  const std::string board = core::testing::WriteDrawableBoard(dir);
  TfrmZOR& w = Open();
  w.Show(SW_SHOW);
  w.edtPath->SetPath(board);
  TLayerPanel& panel = w.OpenLayerPanel();
  TBoardPicturePane& pane = panel.PicturePane();
  ASSERT_TRUE(RunUntil([&] { return !pane.Drawing(); }));
  ASSERT_EQ(pane.Shown().pictures.size(), 2u);

  // From the keyboard: Tab from 关闭 to the pictures, Enter.
  SetFocus(panel.CloseButton());
  Press(w, VK_TAB);
  ASSERT_EQ(GetFocus(), pane.Pictures());
  Press(w, VK_RETURN);
  TLargePictureView* large = pane.Large();
  ASSERT_NE(large, nullptr);
  EXPECT_TRUE(IsWindowVisible(large->Handle()));
  EXPECT_EQ(FrameOf(large->Handle()), WorkAreaOf(panel.Handle()));
  ASSERT_TRUE(RunUntil([&] { return !large->Drawing(); }));
  ASSERT_EQ(large->Shown().pictures.size(), 2u);
  EXPECT_EQ(large->Index(), 0);
  // Drawn anew for the screen: more than the panel can show of it, filling the view.
  RECT strip, view;
  GetClientRect(pane.Pictures(), &strip);
  GetClientRect(large->Handle(), &view);
  const TPicture& top = large->Shown().pictures[0].picture;
  EXPECT_GT(top.width * top.height, strip.right * strip.bottom / 2);
  EXPECT_TRUE(top.width >= view.right - 2 * kLargeViewMargin - 1 || top.height >= view.bottom - 2 * kLargeViewMargin - 40);
  EXPECT_GT(PixelsPainted(large->Handle(), Greenish), top.width * top.height / 2);  // the top's mask, unscaled
  // The other side a key away, both ways round; Esc closes.
  Press(w, VK_TAB);
  EXPECT_EQ(large->Index(), 1);
  EXPECT_GT(PixelsPainted(large->Handle(), Golden), top.width * top.height / 10);
  Press(w, VK_LEFT);
  EXPECT_EQ(large->Index(), 0);
  Press(w, VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(large->Handle()));

  // A double-click on the bottom side, where the panel placed it, opens it first.
  std::vector<const TPicture*> shown;
  for (const TCaptionedPicture& p : pane.Shown().pictures) shown.push_back(&p.picture);
  const TScreenRect bottom =
      ArrangePictures({0, 0, static_cast<int>(strip.right), static_cast<int>(strip.bottom)}, shown, 18)[1].picture;
  SendMessageW(pane.Pictures(), WM_LBUTTONDBLCLK, 0,
               MAKELPARAM(bottom.left + bottom.width / 2, bottom.top + bottom.height / 2));
  EXPECT_TRUE(IsWindowVisible(large->Handle()));
  EXPECT_EQ(large->Index(), 1);
}

TEST_F(PicturePaneTest, ThePanelPaintsBothSidesAndTheFactsAndAChosenRowAlone) {
  const std::string board = core::testing::WriteDrawableBoard(dir);
  TfrmZOR& w = Open();
  w.edtPath->SetPath(board);
  TLayerPanel& panel = w.OpenLayerPanel();
  TBoardPicturePane& pane = panel.PicturePane();
  EXPECT_EQ(TextOf(pane.Status()), kDrawingNote);
  ASSERT_TRUE(RunUntil([&] { return !pane.Drawing(); }));
  EXPECT_EQ(TextOf(pane.Status()), "");
  ASSERT_EQ(pane.Shown().pictures.size(), 2u);
  EXPECT_EQ(pane.Shown().pictures[0].caption, kTopSideCaption);
  EXPECT_EQ(pane.Shown().pictures[1].caption, kBottomSideCaption);
  EXPECT_NE(TextOf(pane.Facts()).find("40 × 30"), std::string::npos) << TextOf(pane.Facts());
  RECT room;
  GetClientRect(pane.Pictures(), &room);
  // The top under green mask, the bottom (no mask file) showing its gold finish.
  EXPECT_GT(PixelsPainted(pane.Pictures(), Greenish), room.right * room.bottom / 10);
  EXPECT_GT(PixelsPainted(pane.Pictures(), Golden), room.right * room.bottom / 10);

  ListView_SetItemState(panel.Layers(), kGTL, LVIS_SELECTED, LVIS_SELECTED);  // as a click chooses it
  ASSERT_TRUE(RunUntil([&] { return !pane.Drawing(); }));
  ASSERT_EQ(pane.Shown().pictures.size(), 1u);
  EXPECT_EQ(pane.Shown().pictures[0].caption, "GTL：board.GTL");
  EXPECT_EQ(PixelsPainted(pane.Pictures(), Greenish), 0);
  EXPECT_GT(PixelsPainted(pane.Pictures(), Dark), 100);
  // The rows filled anew (the window active again, a file changed): the row stays chosen.
  w.RefreshPreview();
  ASSERT_TRUE(RunUntil([&] { return !pane.Drawing(); }));
  ASSERT_EQ(pane.Shown().pictures.size(), 1u);
  EXPECT_EQ(ListView_GetNextItem(panel.Layers(), -1, LVNI_SELECTED), kGTL);

  ListView_SetItemState(panel.Layers(), kGTL, 0, LVIS_SELECTED);
  EXPECT_TRUE(RunUntil([&] { return !pane.Drawing() && pane.Shown().pictures.size() == 2; }));

  // Another folder: nothing of this board stays on show while the other draws.
  w.edtPath->SetPath(dir.MakeDir("other"));
  w.RefreshPreview();
  EXPECT_TRUE(pane.Shown().pictures.empty());
  EXPECT_EQ(TextOf(pane.Facts()), "");
}

TEST_F(PicturePaneTest, WithoutAFolderANoteStandsInPlaceOfThePictures) {
  TfrmZOR& w = Open();
  TBoardPicturePane& pane = w.OpenLayerPanel().PicturePane();
  ASSERT_TRUE(RunUntil([&] { return !pane.Drawing(); }));
  EXPECT_EQ(pane.Shown().note, kNoFolderNote);
  EXPECT_GT(PixelsPainted(pane.Pictures(), Dark), 20);  // the note's letters
}

// The tick of a timer the window serves while the worker draws.
int servedWhileDrawing = 0;
TBoardPicturePane* drawingPane = nullptr;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { servedWhileDrawing += drawingPane->Drawing() ? 1 : 0; }

TEST_F(PicturePaneTest, TheWindowServesItsMessagesWhileALargeFolderDraws) {
  // Large enough to draw for most of a second even in the Release build: ticks are counted
  // only while the worker draws, so a drawing too short for them would fail the test.
  const std::string large = core::testing::WriteLargeBoard(dir, "large", 6'000'000);
  TfrmZOR& w = Open();
  w.edtPath->SetPath(large);
  TBoardPicturePane& pane = w.OpenLayerPanel().PicturePane();
  servedWhileDrawing = 0;
  drawingPane = &pane;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
  const ULONGLONG start = GetTickCount64();
  ASSERT_TRUE(RunUntil([&] { return !pane.Drawing(); }, 300));
  const ULONGLONG drawing = GetTickCount64() - start;
  KillTimer(nullptr, timer);
  // The timer's messages come in while the worker draws. Not one every 10 ms: Wine's server
  // makes them, and on a busy machine it hands out few (2 in a second has been seen).
  EXPECT_GE(servedWhileDrawing, 2) << drawing << " ms";
  EXPECT_EQ(pane.Shown().pictures.size(), 2u);
  // Closing the window while a drawing is under way ends it cleanly.
  w.RefreshPreview();
  EXPECT_TRUE(pane.Drawing());
  CloseByTitleBar();
  frm.reset();
}

}  // namespace
}  // namespace winapp
