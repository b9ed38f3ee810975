// The large view of the Qt panel's pictures: a window over the screen's work area showing one
// picture at a time, drawn at that size by core on a worker of its own (core/LargeView.h
// decides what it asks for and shows); Tab, Shift+Tab and the arrow keys change the picture,
// Esc closes it.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/BoardViewWorker.h"

class TLargePictureView : public QWidget {
  Q_OBJECT

 public:
  explicit TLargePictureView(QWidget* owner);
  ~TLargePictureView() override;

  // Covers the work area of the screen owner is on and asks for shown's pictures at that
  // size, showing picture index first.
  void Open(const TBoardViewRequest& shown, int index);
  bool Drawing() const { return drawing_; }
  const TBoardView& Shown() const { return view_; }
  int Index() const { return index_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void Receive(TBoardViewResult result);
  void Step(int step);
  int CaptionHeight() const;

  TBoardView view_;
  QImage image_;  // of the picture shown
  int index_ = 0;
  bool drawing_ = false;
  std::unique_ptr<TBoardViewWorker> worker_;  // last: it delivers into everything above
};
