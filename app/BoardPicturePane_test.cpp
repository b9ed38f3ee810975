// Focus: the board's pictures in the Qt window's layer panel as a user meets them: opened on
// a board folder, the panel ends up showing both sides, their captions and the facts;
// choosing a layer row shows that layer alone and choosing none brings the board back; with
// no folder a note stands in their place; the pictures open large from the keyboard or a
// double-click, drawn at the screen's size, the other side a key away and Esc closing them;
// and the window keeps serving its events while a large folder draws.
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QImage>
#include <QTimer>
#include <functional>

#include "app/LargePictureView.h"
#include "app/testing/WindowFixture.h"
#include "core/BoardView.h"
#include "core/LargeView.h"
#include "core/LayerCodes.h"
#include "core/PictureArrangement.h"
#include "core/testing/DrawableBoard.h"

namespace {

// Serves the window's events until done() holds or seconds pass; true when it held.
bool ServeUntil(const std::function<bool()>& done, int seconds = 60) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > seconds * 1000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

int RowOf(const char* code) {
  for (size_t i = 0; i < kLayerCodes.size(); ++i) {
    if (std::string(code) == kLayerCodes[i].code) return static_cast<int>(i);
  }
  return -1;
}

// How many pixels of the widget as shown on the screen are of the colour that passes.
int PixelsShown(QWidget* widget, const std::function<bool(QColor)>& passes) {
  const QImage shown = widget->grab().toImage();
  int count = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) count += passes(shown.pixelColor(x, y)) ? 1 : 0;
  }
  return count;
}

bool Greenish(QColor c) { return c.green() > c.red() + 30 && c.green() > c.blue() + 10; }
bool Golden(QColor c) { return c.red() > c.blue() + 60 && c.green() > c.blue() + 40; }
bool Dark(QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; }

}  // namespace

TEST_F(WindowTest, ThePanelShowsBothSidesAndTheFactsAndAChosenRowAlone) {
  const std::string board = core::testing::WriteDrawableBoard(dir);
  auto w = OpenWindow();
  w->edtPath->SetPath(QString::fromStdString(board));
  TLayerPanel* panel = w->OpenLayerPanel();
  TBoardPicturePane* pane = panel->PicturePane();
  EXPECT_EQ(pane->Status()->text(), QString::fromUtf8(kDrawingNote));
  ASSERT_TRUE(ServeUntil([pane] { return !pane->Drawing(); }));
  EXPECT_EQ(pane->Status()->text(), "");
  ASSERT_EQ(pane->Shown().pictures.size(), 2u);
  EXPECT_EQ(pane->Shown().pictures[0].caption, kTopSideCaption);
  EXPECT_EQ(pane->Shown().pictures[1].caption, kBottomSideCaption);
  EXPECT_TRUE(pane->Facts()->text().contains(QString::fromUtf8("40 × 30"))) << pane->Facts()->text().toStdString();
  EXPECT_TRUE(pane->Facts()->isVisible());
  // Both sides on the screen: the top under green mask, the bottom (no mask file) showing
  // its gold finish, each a good part of the strip.
  QWidget* pictures = pane->Pictures();
  ASSERT_TRUE(pictures->isVisible());
  const int area = pictures->width() * pictures->height();
  EXPECT_GT(PixelsShown(pictures, Greenish), area / 10);
  EXPECT_GT(PixelsShown(pictures, Golden), area / 10);

  // A layer row chosen: its file alone, dark on white, and no mask green left.
  panel->Layers()->setCurrentItem(panel->Layers()->topLevelItem(RowOf("GTL")));
  ASSERT_TRUE(ServeUntil([pane] { return !pane->Drawing(); }));
  ASSERT_EQ(pane->Shown().pictures.size(), 1u);
  EXPECT_EQ(pane->Shown().pictures[0].caption, "GTL：board.GTL");
  EXPECT_EQ(PixelsShown(pictures, Greenish), 0);
  EXPECT_GT(PixelsShown(pictures, Dark), 100);
  // The rows filled anew (the window active again, a file changed): the row stays chosen.
  w->RefreshPreview();
  ASSERT_TRUE(ServeUntil([pane] { return !pane->Drawing(); }));
  ASSERT_EQ(pane->Shown().pictures.size(), 1u);
  EXPECT_EQ(panel->Layers()->selectedItems().size(), 1);

  // No row chosen: the board again.
  panel->Layers()->clearSelection();
  EXPECT_TRUE(ServeUntil([pane] { return !pane->Drawing() && pane->Shown().pictures.size() == 2; }));

  // Another folder: nothing of this board stays on show while the other draws.
  w->edtPath->SetPath(QString::fromStdString(dir.MakeDir("other")));
  w->RefreshPreview();
  EXPECT_TRUE(pane->Shown().pictures.empty());
  EXPECT_EQ(pane->Facts()->text(), "");
}

TEST_F(WindowTest, ThePicturesOpenLargeDrawnAtTheScreensSizeAndEscapeClosesThem) {
  const std::string board = core::testing::WriteDrawableBoard(dir);
  auto w = OpenWindow();
  w->edtPath->SetPath(QString::fromStdString(board));
  TLayerPanel* panel = w->OpenLayerPanel();
  TBoardPicturePane* pane = panel->PicturePane();
  ASSERT_TRUE(ServeUntil([pane] { return !pane->Drawing(); }));
  ASSERT_EQ(pane->Shown().pictures.size(), 2u);

  // From the keyboard: Tab from 关闭 to the pictures, Enter.
  panel->CloseButton()->setFocus();
  QTest::keyClick(panel->focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(panel->focusWidget(), pane->Pictures());
  QTest::keyClick(pane->Pictures(), Qt::Key_Return);
  TLargePictureView* large = pane->Large();
  ASSERT_NE(large, nullptr);
  EXPECT_TRUE(large->isVisible());
  EXPECT_EQ(large->geometry(), w->screen()->availableGeometry());
  ASSERT_TRUE(ServeUntil([large] { return !large->Drawing(); }));
  ASSERT_EQ(large->Shown().pictures.size(), 2u);
  EXPECT_EQ(large->Index(), 0);
  // Drawn anew for the screen: larger than the panel's pictures, and at most the screen.
  const TPicture& top = large->Shown().pictures[0].picture;
  const QSize strip = pane->Pictures()->size();
  EXPECT_GT(top.width * top.height, strip.width() * strip.height() / 2);  // more than the panel can show of it
  EXPECT_TRUE(top.width >= large->width() - 2 * kLargeViewMargin - 1 ||
              top.height >= large->height() - 2 * kLargeViewMargin - 2 * large->fontMetrics().height());
  EXPECT_LE(top.width, large->width());
  EXPECT_LE(top.height, large->height());
  EXPECT_GT(PixelsShown(large, Greenish), top.width * top.height / 2);  // the top's mask, shown unscaled
  // The other side a key away, both ways round; Esc closes.
  QTest::keyClick(large, Qt::Key_Tab);
  EXPECT_EQ(large->Index(), 1);
  EXPECT_GT(PixelsShown(large, Golden), top.width * top.height / 10);
  QTest::keyClick(large, Qt::Key_Left);
  EXPECT_EQ(large->Index(), 0);
  QTest::keyClick(large, Qt::Key_Escape);
  EXPECT_FALSE(large->isVisible());

  // A double-click on the bottom side, where the panel placed it, opens it first.
  std::vector<const TPicture*> shown;
  for (const TCaptionedPicture& p : pane->Shown().pictures) shown.push_back(&p.picture);
  const TScreenRect bottom = ArrangePictures({0, 0, strip.width(), strip.height()}, shown,
                                             pane->Pictures()->fontMetrics().height() + 2)[1].picture;
  QTest::mouseDClick(pane->Pictures(), Qt::LeftButton, Qt::NoModifier,
                     QPoint(bottom.left + bottom.width / 2, bottom.top + bottom.height / 2));
  EXPECT_TRUE(large->isVisible());
  EXPECT_EQ(large->Index(), 1);
  CloseWindow(w);  // with the view open: nothing is left waiting
}

TEST_F(WindowTest, WithoutAFolderOrAnythingToDrawANoteStandsInPlaceOfThePictures) {
  auto w = OpenWindow();
  TLayerPanel* panel = w->OpenLayerPanel();
  TBoardPicturePane* pane = panel->PicturePane();
  ASSERT_TRUE(ServeUntil([pane] { return !pane->Drawing(); }));
  EXPECT_EQ(pane->Shown().note, kNoFolderNote);
  EXPECT_TRUE(pane->Shown().pictures.empty());
  EXPECT_GT(PixelsShown(pane->Pictures(), Dark), 20);  // the note's letters

  const std::string bare = dir.MakeDir("bare");
  dir.Write("bare/README.txt", "read me\n");
  w->edtPath->SetPath(QString::fromStdString(bare));
  w->RefreshPreview();
  ASSERT_TRUE(ServeUntil([pane] { return !pane->Drawing(); }));
  EXPECT_EQ(pane->Shown().note, kNothingDrawnNote);
}

TEST_F(WindowTest, TheWindowServesItsEventsWhileALargeFolderDraws) {
  const std::string large = core::testing::WriteLargeBoard(dir, "large", 1'000'000);
  auto w = OpenWindow();
  w->edtPath->SetPath(QString::fromStdString(large));
  TLayerPanel* panel = w->OpenLayerPanel();
  TBoardPicturePane* pane = panel->PicturePane();
  int servedWhileDrawing = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { servedWhileDrawing += pane->Drawing() ? 1 : 0; });
  ticker.start(10);
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(ServeUntil([pane] { return !pane->Drawing(); }, 300));
  const qint64 drawing = clock.elapsed();
  ticker.stop();
  // Served about every 10 ms for as long as the drawing took.
  EXPECT_GE(servedWhileDrawing, 5) << drawing << " ms";
  EXPECT_GE(servedWhileDrawing, drawing / 10 / 4) << drawing << " ms";
  EXPECT_EQ(pane->Shown().pictures.size(), 2u);
  // Closing the window while a drawing is under way ends it cleanly.
  w->RefreshPreview();
  EXPECT_TRUE(pane->Drawing());
  CloseWindow(w);
}
