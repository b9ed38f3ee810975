#include "app/BoardPicturePane.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <functional>
#include <QVBoxLayout>
#include <vector>

#include "app/LargePictureView.h"
#include "core/LargeView.h"
#include "core/PictureArrangement.h"

namespace {

QString U(const std::string& utf8) { return QString::fromUtf8(utf8); }

QRect RectOf(const TScreenRect& r) { return QRect(r.left, r.top, r.width, r.height); }

QImage ImageOf(const TPicture& picture) {
  // The bytes are copied: the image outlives the view it came from.
  return QImage(picture.rgb.data(), picture.width, picture.height, picture.width * TPicture::kBytesPerPixel,
                QImage::Format_RGB888)
      .copy();
}

// The pictures side by side, each under its caption and scaled into its share of the width
// with its proportions kept; the note in the middle when there are none. It takes the focus
// from the keyboard too: Enter, like a double-click on a picture, opens them large.
class TPictureStrip : public QWidget {
 public:
  TPictureStrip(QWidget* parent, std::function<void(int)> openLarge)
      : QWidget(parent), openLarge_(std::move(openLarge)) {
    setObjectName("boardPictures");
    setMinimumSize(40, 40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
  }

  void SetView(const TBoardView& view) {
    sizes_.clear();
    captions_.clear();
    images_.clear();
    for (const TCaptionedPicture& p : view.pictures) {
      sizes_.push_back(TPicture{p.picture.width, p.picture.height, {}});
      captions_.push_back(U(p.caption));
      images_.push_back(ImageOf(p.picture));
    }
    note_ = U(view.note);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    if (images_.empty()) {
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, note_);
      return;
    }
    const std::vector<TPlacedPicture> placed = Placed();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < placed.size(); ++i) {
      painter.drawText(RectOf(placed[i].caption), Qt::AlignHCenter | Qt::AlignBottom, captions_[i]);
      painter.drawImage(RectOf(placed[i].picture), images_[i]);
    }
  }

  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const int under = PictureUnder(Placed(), event->position().toPoint().x(), event->position().toPoint().y());
    if (under >= 0) openLarge_(under);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) openLarge_(0);
    else QWidget::keyPressEvent(event);
  }

 private:
  std::vector<TPlacedPicture> Placed() const {
    std::vector<const TPicture*> pictures;
    for (const TPicture& size : sizes_) pictures.push_back(&size);
    return ArrangePictures({0, 0, width(), height()}, pictures, fontMetrics().height() + 2);
  }

  std::function<void(int)> openLarge_;
  std::vector<TPicture> sizes_;  // the pictures' sizes, without their pixels
  std::vector<QString> captions_;
  std::vector<QImage> images_;
  QString note_;
};

}  // namespace

TBoardPicturePane::TBoardPicturePane(QWidget* parent)
    : QWidget(parent),
      pictures_(new TPictureStrip(this, [this](int index) { OpenLarge(index); })),
      status_(new QLabel(this)),
      facts_(new QLabel(this)) {
  setObjectName("boardPicturePane");
  status_->setObjectName("boardStatus");
  facts_->setObjectName("boardFacts");
  facts_->setWordWrap(true);
  facts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  facts_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(pictures_, 1);
  column->addWidget(status_);
  column->addWidget(facts_);
  static_cast<TPictureStrip*>(pictures_)->SetView(shown_);
  // The result comes on the worker's thread; the window's thread takes it from the queue,
  // and not at all once the pane is gone.
  worker_ = std::make_unique<TBoardViewWorker>([this](TBoardViewResult result) {
    auto kept = std::make_shared<TBoardViewResult>(std::move(result));
    QMetaObject::invokeMethod(this, [this, kept] { Receive(std::move(*kept)); }, Qt::QueuedConnection);
  });
}

TBoardPicturePane::~TBoardPicturePane() {
  worker_.reset();  // joined here, while the pane is still whole
}

void TBoardPicturePane::Show(TBoardViewRequest request) {
  asked_ = request;
  worker_->Ask(std::move(request));
  drawing_ = true;
  status_->setText(QString::fromUtf8(kDrawingNote));
}

void TBoardPicturePane::OpenLarge(int index) {
  if (shown_.pictures.empty()) return;
  if (large_ == nullptr) large_ = new TLargePictureView(window());
  large_->Open(asked_, index);
}

void TBoardPicturePane::Forget() {
  shown_ = TBoardView{};
  static_cast<TPictureStrip*>(pictures_)->SetView(shown_);
  facts_->clear();
}

void TBoardPicturePane::Receive(TBoardViewResult result) {
  if (!worker_->IsNewest(result.ticket)) return;  // a newer request is on its way
  drawing_ = false;
  shown_ = std::move(result.view);
  static_cast<TPictureStrip*>(pictures_)->SetView(shown_);
  status_->clear();
  QStringList lines;
  for (const std::string& line : shown_.facts) lines << U(line);
  facts_->setText(lines.join('\n'));
  emit ViewShown();
}
