// The picture part of the Qt window's layer panel: the board's top and bottom pictures (or
// one layer alone) with their captions, scaled into the room with their proportions kept,
// and the facts under them; a short note in their place when there is nothing to show, and
// "正在画图…" while a drawing is under way. What it shows is decided and drawn by core
// (core/BoardView.h) on the worker's thread; the pane only shows the pixels. A double-click
// on a picture, or Enter on the pictures, opens them large (app/LargePictureView.h).
#pragma once

#include <QLabel>
#include <QWidget>
#include <memory>

#include "core/BoardViewWorker.h"

class TLargePictureView;

class TBoardPicturePane : public QWidget {
  Q_OBJECT

 public:
  explicit TBoardPicturePane(QWidget* parent);
  ~TBoardPicturePane() override;

  // Asks for request to be drawn; what is shown stays until the drawing comes back.
  void Show(TBoardViewRequest request);
  // Shows nothing until the next view comes (another folder: the last one's pictures,
  // facts and checks would mislead).
  void Forget();
  // True from Show until its view is shown.
  bool Drawing() const { return drawing_; }
  const TBoardView& Shown() const { return shown_; }
  QWidget* Pictures() const { return pictures_; }
  QLabel* Status() const { return status_; }
  QLabel* Facts() const { return facts_; }
  // Opens the pictures shown large, picture index first; nothing while there are none.
  void OpenLarge(int index);
  // The large view once opened, else null.
  TLargePictureView* Large() const { return large_; }

 signals:
  // A drawn view has replaced the one shown.
  void ViewShown();

 private:
  void Receive(TBoardViewResult result);

  QWidget* pictures_;
  QLabel* status_;
  QLabel* facts_;
  TBoardView shown_;
  TBoardViewRequest asked_;  // the request of the view shown or coming
  bool drawing_ = false;
  TLargePictureView* large_ = nullptr;
  std::unique_ptr<TBoardViewWorker> worker_;  // last: it delivers into everything above
};
