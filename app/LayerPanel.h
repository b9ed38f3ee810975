// The layer panel, opened on demand beside the window (F2, or the layer box's context
// menu): every layer with the file it will take and the evidence, the checks made before
// the files go out, the switch for recognition mode and a 关闭 button (Escape closes it
// too). Closed, the window is as designed.
#pragma once

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include <optional>
#include <string>

#include "app/BoardPicturePane.h"
#include "app/MakerRow.h"
#include "core/PanelBoard.h"
#include "core/LayerPreview.h"
#include "core/MakerPreview.h"
#include "core/PanelPlacement.h"

class TLayerPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TLayerPanel(QWidget* owner);

  // Shows preview (nothing chosen when null).
  void ShowPreview(const TLayerPreview* preview);
  // Shows the files as the chosen maker's archive takes them, with the maker's checks.
  void ShowMakerPreview(const TMakerPreview& preview);
  TMakerRow* MakerRow() const { return makerRow_; }
  QCheckBox* RecognitionBox() const { return recognition_; }
  QTreeWidget* Layers() const { return layers_; }
  QListWidget* Warnings() const { return warnings_; }
  QPushButton* CloseButton() const { return close_; }
  TBoardPicturePane* PicturePane() const { return pictures_; }

  // Has the board of folder drawn as preview shows it (after ShowPreview): the board, or
  // the chosen row's layer alone; its geometry checks join the checks when they come.
  void ShowBoard(const std::string& folder, const TLayerPreview* preview);

  // Open from Open until closed (by 关闭, Escape or the title bar), also while the owner
  // is minimised.
  bool IsOpen() const { return open_; }
  // The client size the panel asks for, and the least it may be narrowed to.
  static TPanelSize WantedSize();
  static TPanelSize SmallestSize();
  // Shows the panel with its client area at `at` (global coordinates); active, it comes to
  // the front with the focus, else the active window keeps it (the start of the program).
  void Open(const QRect& at, bool activate);

 signals:
  void RecognitionToggled(bool on);
  // The user closed the panel (its button, Esc, the frame's close box).
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The pictures beside the column of lists; the panel grows to the right for them.
  void AddPicturePane(QLayout* column);
  // The board, or the chosen row's layer, asked of the pane for the folder shown.
  void AskForPictures();
  void ShowChecksWithTheBoards();
  // The chosen row's layer, kept while the rows are filled anew.
  void ChoiceChanged();
  void ChooseAgain();

  TMakerRow* makerRow_;
  QCheckBox* recognition_;
  QTreeWidget* layers_;
  QListWidget* warnings_;
  QPushButton* close_;
  TBoardPicturePane* pictures_ = nullptr;
  TPanelBoard board_;  // the rows as last shown, the folder and the chosen row the pictures go with
  bool open_ = false;
};
