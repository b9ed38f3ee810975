#include "app/LargePictureView.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include "core/LargeView.h"

namespace {

QImage ImageOf(const TPicture& picture) {
  if (picture.Empty()) return {};
  return QImage(picture.rgb.data(), picture.width, picture.height, picture.width * TPicture::kBytesPerPixel,
                QImage::Format_RGB888)
      .copy();
}

}  // namespace

// No frame: the view is the screen's work area, its caption line the title.
TLargePictureView::TLargePictureView(QWidget* owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName("largePictureView");
  setWindowTitle(QString::fromUtf8(kLargeViewTitle));
  setFocusPolicy(Qt::StrongFocus);
  worker_ = std::make_unique<TBoardViewWorker>([this](TBoardViewResult result) {
    auto kept = std::make_shared<TBoardViewResult>(std::move(result));
    QMetaObject::invokeMethod(this, [this, kept] { Receive(std::move(*kept)); }, Qt::QueuedConnection);
  });
}

TLargePictureView::~TLargePictureView() {
  worker_.reset();  // stopped and joined here, while the view is still whole
}

int TLargePictureView::CaptionHeight() const { return fontMetrics().height() + 4; }

void TLargePictureView::Open(const TBoardViewRequest& shown, int index) {
  const QScreen* on = parentWidget() != nullptr && parentWidget()->screen() != nullptr
                          ? parentWidget()->screen()
                          : QGuiApplication::primaryScreen();
  const QRect work = on->availableGeometry();
  setGeometry(work);
  view_ = TBoardView{};
  image_ = QImage();
  index_ = index;
  drawing_ = true;
  worker_->Ask(LargeViewRequest(shown, {0, 0, work.width(), work.height()}, CaptionHeight()));
  show();
  raise();
  activateWindow();
  setFocus();
  update();
}

void TLargePictureView::Receive(TBoardViewResult result) {
  if (!worker_->IsNewest(result.ticket)) return;  // a newer request is on its way
  drawing_ = false;
  view_ = std::move(result.view);
  index_ = view_.pictures.empty() ? 0 : std::min(index_, static_cast<int>(view_.pictures.size()) - 1);
  image_ = view_.pictures.empty() ? QImage() : ImageOf(view_.pictures[static_cast<size_t>(index_)].picture);
  update();
}

void TLargePictureView::Step(int step) {
  index_ = NextLargePicture(view_, index_, step);
  image_ = view_.pictures.empty() ? QImage() : ImageOf(view_.pictures[static_cast<size_t>(index_)].picture);
  update();
}

void TLargePictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const TPicture none;
  const TPicture& picture = view_.pictures.empty() ? none : view_.pictures[static_cast<size_t>(index_)].picture;
  const TPlacedPicture placed = PlaceLargePicture({0, 0, width(), height()}, picture, CaptionHeight());
  const TScreenRect& c = placed.caption;
  painter.drawText(QRect(c.left, c.top, c.width, c.height), Qt::AlignHCenter | Qt::AlignVCenter,
                   QString::fromUtf8(LargeViewCaption(view_, index_)));
  const TScreenRect& p = placed.picture;
  if (!image_.isNull() && !p.Empty()) painter.drawImage(QRect(p.left, p.top, p.width, p.height), image_);
}

void TLargePictureView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Space: Step(1); return;
    case Qt::Key_Left:
    case Qt::Key_Up: Step(-1); return;
    default: QWidget::keyPressEvent(event);
  }
}

bool TLargePictureView::focusNextPrevChild(bool next) {
  Step(next ? 1 : -1);  // Tab and Shift+Tab change the picture: the view has no controls
  return true;
}
