// The layer panel's maker row: "板厂：" and a drop-down of the choices core/MakerChoice.h
// offers (the designed Execute first), reached with Alt+B or the mouse and kept out of the
// panel's Tab cycle, and the panel's list as it reads while a maker is chosen: every file
// with its name in the archive.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <QWidget>

#include "core/MakerChoice.h"
#include "core/MakerPreview.h"

class TMakerRow : public QWidget {
  Q_OBJECT

 public:
  explicit TMakerRow(QWidget* parent);

  QComboBox* Choices() const { return choices_; }
  // Fills the drop-down with choices and shows the row of index, without reporting it.
  void SetChoices(const TMakerChoices& choices, std::size_t index);

 signals:
  void Chosen(std::size_t index);  // the user chose the row of index

 private:
  QComboBox* choices_;
};

// The list's columns for a chosen maker (kMakerColumns) or the designed ones (kLayerColumns).
void ShowMakerColumns(QTreeWidget* list);
void ShowDesignedColumns(QTreeWidget* list);

// The rows and the check lines of a maker's preview.
void ShowMakerRows(QTreeWidget* list, QListWidget* checks, const TMakerPreview& preview);
