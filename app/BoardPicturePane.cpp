#include "app/BoardPicturePane.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <vector>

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
// with its proportions kept; the note in the middle when there are none.
class TPictureStrip : public QWidget {
 public:
  explicit TPictureStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("boardPictures");
    setMinimumSize(40, 40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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
    if (images_.empty()) {
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, note_);
      return;
    }
    std::vector<const TPicture*> pictures;
    for (const TPicture& size : sizes_) pictures.push_back(&size);
    const std::vector<TPlacedPicture> placed =
        ArrangePictures({0, 0, width(), height()}, pictures, fontMetrics().height() + 2);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < placed.size(); ++i) {
      painter.drawText(RectOf(placed[i].caption), Qt::AlignHCenter | Qt::AlignBottom, captions_[i]);
      painter.drawImage(RectOf(placed[i].picture), images_[i]);
    }
  }

 private:
  std::vector<TPicture> sizes_;  // the pictures' sizes, without their pixels
  std::vector<QString> captions_;
  std::vector<QImage> images_;
  QString note_;
};

}  // namespace

TBoardPicturePane::TBoardPicturePane(QWidget* parent)
    : QWidget(parent),
      pictures_(new TPictureStrip(this)),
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
  worker_->Ask(std::move(request));
  drawing_ = true;
  status_->setText(QString::fromUtf8(kDrawingNote));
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
