#include "app/LayerPanel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QLabel>
#include <QVBoxLayout>

#include "app/LayerMarks.h"
#include "core/LayerPreviewText.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString U(const std::string& utf8) { return QString::fromUtf8(utf8); }

// As tall as the window beside it, wide enough for a file and its evidence and for the
// board's pictures beside them; at the least, the switch, a few rows, the checks and the
// button.
constexpr TPanelSize kWanted{1000, 523}, kSmallest{300, 240};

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
  auto* column = new QVBoxLayout;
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
  AddPicturePane(column);
  resize(kWanted.width, kWanted.height);
  setMinimumSize(kSmallest.width, kSmallest.height);
  // Tab and Shift+Tab: the switch, the layers, the checks, 关闭, the pictures.
  setTabOrder(recognition_, layers_);
  setTabOrder(layers_, warnings_);
  setTabOrder(warnings_, close_);
  setTabOrder(close_, pictures_->Pictures());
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
  emit Closed();
}

void TLayerPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TLayerPanel::ShowPreview(const TLayerPreview* preview) {
  board_.ShowLayers();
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

void TLayerPanel::ShowMakerPreview(const TMakerPreview& preview) {
  ShowMakerRows(layers_, warnings_, preview);
  board_.ShowMaker(preview);
}

void TLayerPanel::AddPicturePane(QLayout* column) {
  pictures_ = new TBoardPicturePane(this);
  auto* sides = new QHBoxLayout(this);
  sides->addLayout(column, 11);
  sides->addWidget(pictures_, 9);
  connect(layers_, &QTreeWidget::itemSelectionChanged, this, &TLayerPanel::ChoiceChanged);
  connect(pictures_, &TBoardPicturePane::ViewShown, this, &TLayerPanel::ShowChecksWithTheBoards);
}

void TLayerPanel::ShowBoard(const std::string& folder, const TLayerPreview* preview) {
  // Another board: nothing of the last one stays, its pictures come first.
  if (board_.ShowFolder(folder, preview)) pictures_->Forget();
  ShowChecksWithTheBoards();  // the last board's checks stay until the new ones come
  ChooseAgain();
  AskForPictures();
}

void TLayerPanel::ChoiceChanged() {
  const QList<QTreeWidgetItem*> chosen = layers_->selectedItems();
  if (!chosen.isEmpty()) {
    board_.Choose(layers_->indexOfTopLevelItem(chosen.front()));
    AskForPictures();
    return;
  }
  // Nothing chosen: the user let go of the row, or the rows are being filled anew and
  // ShowBoard chooses it again right after. Once the events run on, it is clear which.
  QTimer::singleShot(0, this, [this] {
    if (!layers_->selectedItems().isEmpty()) return;
    board_.Choose(-1);
    AskForPictures();
  });
}

void TLayerPanel::ChooseAgain() {
  QTreeWidgetItem* row = layers_->topLevelItem(board_.ChosenRow());
  if (row == nullptr) return;
  const QSignalBlocker quiet(layers_);  // ShowBoard asks for the pictures itself
  layers_->setCurrentItem(row);
}

void TLayerPanel::AskForPictures() {
  if (!open_) return;  // rows cleared while closed: nothing to draw for
  const QList<QTreeWidgetItem*> chosen = layers_->selectedItems();
  const int row = chosen.isEmpty() ? -1 : layers_->indexOfTopLevelItem(chosen.front());
  pictures_->Show(board_.Request(row));
}

void TLayerPanel::ShowChecksWithTheBoards() {
  warnings_->clear();
  for (const std::string& check : board_.Checks(pictures_->Shown().checks)) warnings_->addItem(U(check));
}
