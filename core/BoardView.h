// What the layer panel's picture part shows for a board folder, decided once for both
// windows: the top and bottom pictures with their captions and the facts under them, or one
// layer alone while its row of the layer list is chosen, or a short note in place of the
// pictures; and the geometry checks, which join the panel's checks.
#pragma once

#include <stop_token>
#include <string>
#include <vector>

#include "core/FolderPixels.h"
#include "core/LayerPreview.h"
#include "core/MakerPreview.h"
#include "core/Picture.h"

inline constexpr const char* kTopSideCaption = "顶面";
inline constexpr const char* kBottomSideCaption = "底面";
inline constexpr const char* kDrawingNote = "正在画图…";
inline constexpr const char* kNoFolderNote = "没有选择文件夹。";
inline constexpr const char* kNothingDrawnNote = "文件夹中没有可以画出的图层。";
inline constexpr const char* kNoLayerFileNote = "这个图层没有文件。";

// The pixels each picture is drawn within; the windows scale them down to their room, so
// a panel made larger by hand still shows them sharp.
inline constexpr TPictureBox kBoardViewBox{800, 600};

struct TBoardViewRequest {
  std::string folder;                         // empty: no folder chosen
  std::vector<layers::RecognisedFile> files;  // the folder's files as the preview found them
  // The chosen row: its layer code and the file it names; an empty code asks for the board.
  std::string layerCode, layerFile;
  TPictureBox box = kBoardViewBox;  // each picture is drawn within it
};

// True when both ask for the same drawing: the same folder, files recognised alike, row and box.
bool SameRequest(const TBoardViewRequest& a, const TBoardViewRequest& b);

struct TCaptionedPicture {
  std::string caption;
  TPicture picture;
};

struct TBoardView {
  std::vector<TCaptionedPicture> pictures;  // top then bottom, or the one layer
  std::string note;                         // in place of the pictures when there are none
  std::vector<std::string> facts;           // the board's facts, one a line (Chinese)
  // Files that cannot be read (file and line), then the geometry checks.
  std::vector<std::string> checks;
};

// The request for folder as preview shows it, with the row chosenRow of its plan (the
// panel's rows are the plan's layers in order); -1 or a row past the plan asks for the board.
TBoardViewRequest BoardViewRequestOf(const std::string& folder, const TLayerPreview* preview, int chosenRow);

// The same while a maker is chosen, when the panel's rows are the folder's files as the
// maker's preview lists them: the chosen row's file alone, captioned with its function.
TBoardViewRequest BoardViewRequestOfMakerRow(const std::string& folder, const TLayerPreview* preview,
                                             const TMakerPreview& maker, int chosenRow);

// Reads and draws; runs for as long as the files take, so the windows call it off their
// own thread (core/BoardViewWorker.h). Reader errors become checks or the note, never an
// exception; once stop is requested it ends early by raising artwork::DrawingStopped.
TBoardView BoardViewOf(const TBoardViewRequest& request, const std::stop_token& stop = {});

// The panel's checks list: the preview's checks, then the board's; the "no problem" line
// only when both are empty; nothing without a preview.
std::vector<std::string> PanelChecks(const TLayerPreview* preview, const std::vector<std::string>& boardChecks);

// The checks list while a maker is chosen: the maker's checks, then the board's, each once.
std::vector<std::string> MakerPanelChecks(const TMakerPreview& maker, const std::vector<std::string>& boardChecks);
