// Focus: the layer panel of the Qt window as a user meets it: opened on the screen and clear
// of the window's buttons wherever the window stands or goes, Tab and Shift+Tab through its
// controls, 关闭 and Escape that close it; and the window's place and the panel's open state
// remembered beside the Option block, the designed place kept for a place no screen shows;
// the window stepping aside for the panel and back once the panel closes.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "app/testing/WindowFixture.h"
#include "core/PanelPlacement.h"
#include "core/Settings.h"
#include "core/WindowPlace.h"
#include "platform/FileStream.h"

namespace {

QRect Buttons(const TfrmZOR& w) {
  return QRect(w.edtGenerate->mapToGlobal(QPoint(0, 0)), w.edtClose->mapToGlobal(w.edtClose->rect().bottomRight()));
}


}  // namespace

TEST_F(WindowTest, ThePanelOpensOnTheScreenAndNeverOverTheButtons) {
  auto w = OpenWindow();
  const QRect work = w->screen()->availableGeometry();
  const QSize frame = w->frameGeometry().size();
  const QPoint places[] = {work.topLeft(), work.center() - QPoint(frame.width() / 2, frame.height() / 2),
                           QPoint(work.right() + 1 - frame.width(), work.top())};
  for (const QPoint& at : places) {
    w->move(at);
    QApplication::processEvents();
    TLayerPanel* panel = w->OpenLayerPanel();
    QApplication::processEvents();
    const QRect placed = panel->frameGeometry();
    EXPECT_TRUE(work.contains(placed)) << at.x() << "," << at.y();
    EXPECT_FALSE(placed.intersects(Buttons(*w))) << at.x() << "," << at.y();
    const bool room = at.x() - work.left() >= 320 || work.right() + 1 - (at.x() + frame.width()) >= 320;
    if (room) {
      EXPECT_FALSE(placed.intersects(w->frameGeometry())) << at.x() << "," << at.y();
    }
  }
  // Moving the window with the panel open: the panel gets out of the buttons' way.
  for (const QPoint& at : places) {
    w->move(at);
    QApplication::processEvents();
    const QRect placed = w->findChild<TLayerPanel*>()->frameGeometry();
    EXPECT_TRUE(work.contains(placed)) << "moved to " << at.x() << "," << at.y();
    EXPECT_FALSE(placed.intersects(Buttons(*w))) << "moved to " << at.x() << "," << at.y();
  }
}

TEST_F(WindowTest, ThePanelTakesTheScreensRoomAndTheWindowComesBackWhenItCloses) {
  auto w = OpenWindow();
  const QRect work = w->screen()->availableGeometry();
  w->move(work.left() + (work.width() - w->frameGeometry().width()) / 2, work.top() + 40);
  QApplication::processEvents();
  const QPoint before = w->pos();
  TLayerPanel* panel = w->OpenLayerPanel();
  QApplication::processEvents();
  // Centred, the window leaves less room on either side than at the left edge: it steps there.
  EXPECT_EQ(w->pos(), QPoint(work.left(), before.y()));
  EXPECT_TRUE(work.contains(panel->frameGeometry()));
  EXPECT_FALSE(panel->frameGeometry().intersects(Buttons(*w)));
  panel->close();
  QApplication::processEvents();
  EXPECT_EQ(w->pos(), before);

  // Moved by the user while the panel is open, the window stays where it was put.
  w->OpenLayerPanel();
  QApplication::processEvents();
  const QPoint moved = w->pos() + QPoint(30, 10);
  w->move(moved);
  QApplication::processEvents();
  panel->close();
  EXPECT_EQ(w->pos(), moved);
}

TEST_F(WindowTest, TabMovesThroughThePanelAndItsCloseButtonAndEscapeCloseIt) {
  auto w = OpenWindow();
  TLayerPanel* panel = w->OpenLayerPanel();
  EXPECT_EQ(panel->CloseButton()->text(), QString::fromUtf8("关闭"));
  // The keys go to the control that has the panel's focus.
  const auto Focused = [panel] { return panel->focusWidget(); };
  panel->RecognitionBox()->setFocus();
  QWidget* const pictures = panel->PicturePane()->Pictures();
  QWidget* const forward[] = {panel->Layers(), panel->Warnings(), panel->CloseButton(), pictures,
                              panel->RecognitionBox()};
  for (QWidget* next : forward) {
    QTest::keyClick(Focused(), Qt::Key_Tab);
    EXPECT_EQ(Focused(), next);
  }
  QWidget* const backward[] = {pictures, panel->CloseButton(), panel->Warnings(), panel->Layers(),
                               panel->RecognitionBox()};
  for (QWidget* next : backward) {
    QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), next);
  }

  QTest::mouseClick(panel->CloseButton(), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(panel->IsOpen());
  w->OpenLayerPanel();
  panel->Layers()->setFocus();
  QTest::keyClick(Focused(), Qt::Key_Escape);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(WindowTest, ThePlaceAndTheOpenPanelAreRememberedBesideTheOptionBlock) {
  const std::string ini = dir / "tavelo.ini";
  TSettings s;
  s.name = "张三";
  SaveSettingsFile(ini, s);
  const std::string designed = platform::ReadWholeFile(ini);

  auto w = OpenWindow();
  const QRect work = w->screen()->availableGeometry();
  const TScreenRect place{work.left() + 10, work.top() + 20, 640, 540};
  w->move(place.left, place.top);
  w->resize(place.width, place.height);
  w->OpenLayerPanel();
  CloseWindow(w);
  EXPECT_EQ(platform::ReadWholeFile(ini).substr(0, designed.size()), designed);  // the Option block as it was
  std::optional<TSettings> back = LoadSettingsFile(ini);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->window, place);
  EXPECT_EQ(back->layerPanel, true);

  // Both come back at the next start; the panel without taking the focus from 关闭, the
  // window stepped aside to the work area's left edge for it while it is open.
  w = OpenWindow();
  EXPECT_EQ(w->pos(), QPoint(work.left(), place.top));
  EXPECT_EQ(w->size(), QSize(place.width, place.height));
  QApplication::processEvents();
  auto* panel = w->findChild<TLayerPanel*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(w->focusWidget(), w->edtClose);

  // Closed now: the window back at its place, and the panel closed at the next start too.
  panel->close();
  EXPECT_EQ(w->pos(), QPoint(place.left, place.top));
  CloseWindow(w);
  back = LoadSettingsFile(ini);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->layerPanel, false);
  w = OpenWindow();
  QApplication::processEvents();
  EXPECT_EQ(w->findChild<TLayerPanel*>(), nullptr);
  CloseWindow(w);

  // A place no screen shows any more: the designed place.
  s.window = TScreenRect{work.right() + 100, work.top(), 601, 523};
  SaveSettingsFile(ini, s);
  w = OpenWindow();
  EXPECT_EQ(w->pos(), QPoint(kDesignedPlace.left, kDesignedPlace.top));
}
