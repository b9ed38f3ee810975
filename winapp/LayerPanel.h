// TLayerPanel: the Windows window's layer panel, a tool window that opens beside it on demand
// (F2, or the layer box's context menu): every layer with its state, the file it will take
// and the evidence, the checks made before the files go out, the recognition-mode switch and
// a 关闭 button. Tab and Shift+Tab move through it; Escape closes it as 关闭 does.
#pragma once

#include "platform/win32/WinApi.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/LayerPreview.h"
#include "core/MakerPreview.h"
#include "core/PanelBoard.h"
#include "core/PanelPlacement.h"
#include "winapp/BoardPicturePane.h"
#include "winapp/MakerRow.h"

namespace winapp {

class TLayerPanel {
 public:
  struct TEvents {
    std::function<void(bool)> recognitionSwitched;  // the user ticked or unticked the switch
    std::function<void()> activated;                // the panel became the active window
    std::function<void(std::size_t)> makerChosen;   // the user chose the maker row of index
    std::function<void()> closed;                   // the panel was closed (关闭, Esc, the frame)
  };

  // Creates the panel hidden, owned by owner: it stays above owner and goes with it.
  TLayerPanel(HWND owner, HFONT font, TEvents events);
  ~TLayerPanel();
  TLayerPanel(const TLayerPanel&) = delete;
  TLayerPanel& operator=(const TLayerPanel&) = delete;

  HWND Handle() const { return panel_; }
  HWND RecognitionBox() const { return recognition_; }
  HWND Layers() const { return layers_; }      // a report list view, one row per layer
  HWND Warnings() const { return warnings_; }  // a read-only edit, one warning a line
  HWND CloseButton() const { return close_; }
  TBoardPicturePane& PicturePane() const { return *pictures_; }

  // Open from Open until closed (by 关闭, Escape or Alt+F4), also while the owner is minimised.
  bool IsOpen() const { return open_; }
  // The frame size the panel asks for, and the least it may be narrowed to.
  TPanelSize WantedFrame() const;
  TPanelSize SmallestFrame() const;
  // Shows the panel with its frame at `at` (screen coordinates); active, it comes to the front
  // with the focus, else it opens behind the active window (the start of the program).
  void Open(const TScreenRect& at, bool activate);
  // Fills the rows and the checks from preview; null (no folder chosen) empties them.
  void ShowPreview(const TLayerPreview* preview);
  // Fills the list with the files as the chosen maker's archive takes them, and its checks.
  void ShowMakerPreview(const TMakerPreview& preview);
  TMakerRow& MakerRow() const { return *makerRow_; }
  // Sets the switch as the window's mode is, without reporting it as the user's choice.
  void ShowRecognition(bool on);
  // Has the board of folder drawn as preview shows it (after ShowPreview): the board, or the
  // chosen row's layer alone; its geometry checks join the checks when they come.
  void ShowBoard(const std::string& folder, const TLayerPreview* preview);

 private:
  static LRESULT CALLBACK PanelProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  HWND MakeChild(const wchar_t* kind, const wchar_t* text, DWORD style, DWORD exStyle, int id);
  void CreateColumns();
  void LayOut();
  void Close();
  // Every part again, the children included: a change of rows must leave nothing behind.
  void RedrawWhole();
  // The pictures to the right of the lists; the panel grows to the right for them.
  void CreatePicturePane();
  int ListsWidth(int clientWidth) const;
  void PlacePictures(const RECT& client, int buttonTop);
  // The board, or the chosen row's layer, asked of the pane for the folder shown.
  void AskForPictures();
  // Closed, the panel drew nothing: opened again, it draws what it was last shown.
  void DrawPicturesOnOpening();
  void ShowChecksWithTheBoards();
  // True for a change of the chosen row in the layer list.
  bool ChoiceChanged(const NMHDR* note) const;
  // The chosen row's layer, kept while the rows are filled anew.
  void TakeChoice();
  void ConfirmNoChoice();
  void ChooseAgain();

  HWND owner_;
  HFONT font_;
  TEvents events_;
  HWND panel_ = nullptr;
  std::unique_ptr<TMakerRow> makerRow_;
  HWND recognition_ = nullptr;
  HWND layers_ = nullptr;
  HWND checksLabel_ = nullptr;
  HWND warnings_ = nullptr;
  HWND close_ = nullptr;
  std::unique_ptr<TBoardPicturePane> pictures_;
  bool choosing_ = false;   // ChooseAgain is choosing the row
  TPanelBoard board_;  // the rows as last shown, the folder and the chosen row the pictures go with
  bool open_ = false;
};

}  // namespace winapp
