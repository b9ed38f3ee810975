/*
 * Builds the layer panel's maker row: a label whose Alt mnemonic hands focus to a drop-down, which
 * reports the user's pick by index through Chosen. SetChoices refills the drop-down without
 * reporting the change. The free functions switch a tree between maker and layer columns and fill
 * it, and a check list, from a maker preview.
 */
#include "app/MakerRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "core/LayerPreviewText.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString U(const std::string& utf8) { return QString::fromUtf8(utf8); }

// The caption with its mnemonic: Alt+B takes the drop-down from anywhere in the panel.
QString Mnemonic(const char* caption) {
  QString text = U(caption);
  // Puts "(&B)" before the last character, so "板厂：" becomes "板厂(&B)：", keeping the colon last.
  return text.insert(text.size() - 1, QStringLiteral("(&B)"));
}

template <std::size_t N>
void ShowColumns(QTreeWidget* list, const char* const (&captions)[N]) {
  QStringList labels;
  for (const char* caption : captions) labels << U(caption);
  // Clearing drops every existing row before the columns are redefined.
  list->clear();
  list->setColumnCount(static_cast<int>(N));
  list->setHeaderLabels(labels);
}

}  // namespace

TMakerRow::TMakerRow(QWidget* parent) : QWidget(parent), choices_(new QComboBox(this)) {
  setObjectName("makerRow");
  choices_->setObjectName("makerChoices");
  // Outside the Tab cycle of the panel (the switch, the layers, the checks, 关闭).
  choices_->setFocusPolicy(Qt::ClickFocus);
  auto* label = new QLabel(Mnemonic(kMakerRowCaption), this);
  label->setBuddy(choices_);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(label);
  row->addWidget(choices_, 1);
  connect(choices_, &QComboBox::currentIndexChanged, this,
          [this](int index) { emit Chosen(static_cast<std::size_t>(index)); });
}

void TMakerRow::SetChoices(const TMakerChoices& choices, std::size_t index) {
  // Blocks currentIndexChanged during clear and setCurrentIndex, so Chosen fires only for the
  // user's own picks.
  const QSignalBlocker quiet(choices_);
  choices_->clear();
  for (const TMakerChoice& c : choices.Choices()) choices_->addItem(U(c.caption));
  choices_->setCurrentIndex(static_cast<int>(index));
}

void ShowMakerColumns(QTreeWidget* list) { ShowColumns(list, kMakerColumns); }

void ShowDesignedColumns(QTreeWidget* list) {
  // Rebuilds, and so clears the rows, only when the column count differs from kLayerColumns;
  // otherwise the list is left as it is.
  if (list->columnCount() != static_cast<int>(std::size(kLayerColumns))) ShowColumns(list, kLayerColumns);
}

void ShowMakerRows(QTreeWidget* list, QListWidget* checks, const TMakerPreview& preview) {
  ShowMakerColumns(list);
  checks->clear();
  for (const TMakerFileRow& r : preview.rows) {
    // Parenting each item to list makes it a top-level row with file, function and archive-name
    // columns.
    auto* row = new QTreeWidgetItem(list, {U(r.file), U(r.function), U(r.archiveName)});
    row->setToolTip(2, U(r.archiveName));
  }
  for (const std::string& line : preview.checks) checks->addItem(U(line));
}
