#include "app/LayerPanel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/LayerMarks.h"
#include "core/LayerPreviewText.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString U(const std::string& utf8) { return QString::fromUtf8(utf8); }

// As tall as the window beside it, wide enough for a file and its evidence; at the least,
// the switch, a few rows, the checks and the button.
constexpr TPanelSize kWanted{560, 523}, kSmallest{300, 240};

}  // namespace

TLayerPanel::TLayerPanel(QWidget* owner)
    : QWidget(owner, Qt::Tool),
      makerRow_(new TMakerRow(this)),
      recognition_(new QCheckBox(U(kRecognitionCaption), this)),
      layers_(new QTreeWidget(this)),
      warnings_(new QListWidget(this)),
      close_(new QPushButton(U("关闭"), this)) {
  setObjectName("layerPanel");
  setWindowTitle(U(kLayerPanelTitle));
  layers_->setColumnCount(4);
  layers_->setHeaderLabels({U(kLayerColumns[0]), U(kLayerColumns[1]), U(kLayerColumns[2]), U(kLayerColumns[3])});
  layers_->setRootIsDecorated(false);
  layers_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* column = new QVBoxLayout(this);
  column->addWidget(makerRow_);
  column->addWidget(recognition_);
  column->addWidget(layers_, 3);
  column->addWidget(new QLabel(U(kChecksCaption), this));
  column->addWidget(warnings_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  close_->setObjectName("layerPanelClose");
  close_->setAutoDefault(false);
  close_->setMinimumSize(75, 25);  // as the window's own buttons
  buttons->addWidget(close_);
  column->addLayout(buttons);
  resize(kWanted.width, kWanted.height);
  setMinimumSize(kSmallest.width, kSmallest.height);
  // Tab and Shift+Tab: the switch, the layers, the checks, 关闭.
  setTabOrder(recognition_, layers_);
  setTabOrder(layers_, warnings_);
  setTabOrder(warnings_, close_);
  connect(recognition_, &QCheckBox::toggled, this, &TLayerPanel::RecognitionToggled);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

TPanelSize TLayerPanel::WantedSize() { return kWanted; }

TPanelSize TLayerPanel::SmallestSize() { return kSmallest; }

void TLayerPanel::Open(const QRect& at, bool activate) {
  open_ = true;
  setGeometry(at);
  setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  show();
  raise();
  if (activate) activateWindow();
}

void TLayerPanel::closeEvent(QCloseEvent* event) {
  open_ = false;  // hidden, kept for the next F2 with its switch and rows
  QWidget::closeEvent(event);
}

void TLayerPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TLayerPanel::ShowPreview(const TLayerPreview* preview) {
  ShowDesignedColumns(layers_);
  layers_->clear();
  warnings_->clear();
  if (preview == nullptr) return;
  for (const layers::PlannedLayer& layer : preview->plan) {
    const TLayerMark mark = LayerMarkOf(layer);
    auto* row = new QTreeWidgetItem(
        layers_, {U(layer.code), U(LayerStateText(mark)), U(LayerRowFile(layer)), U(LayerRowEvidence(layer))});
    row->setToolTip(0, LayerTooltip(layer));
    row->setData(1, Qt::UserRole, U(LayerMarkName(mark)));
  }
  for (const std::string& warning : preview->checks) warnings_->addItem(U(warning));
  if (preview->checks.empty()) warnings_->addItem(U(kNoWarnings));
}

void TLayerPanel::ShowMakerPreview(const TMakerPreview& preview) { ShowMakerRows(layers_, warnings_, preview); }
