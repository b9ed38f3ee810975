// A board folder's pictures as pixels for the windows: both sides of the board and one
// layer alone, each fitted into a box of pixels with its proportions kept. Unlike the PNG
// of tavelo-cli, the board is drawn from what can be read: a file the reader refuses is left
// out and named (file and line, Chinese) while the other layers still show.
#pragma once

#include <stop_token>
#include <string>
#include <vector>

#include "core/FolderLayerFiles.h"
#include "core/Picture.h"

struct TPictureBox {
  int width = 0, height = 0;
};

struct TBoardSides {
  TPicture top, bottom;  // both empty when no outline, copper, mask or silk could be read
  std::vector<std::string> failures;
};

// The board seen from the top and from below (mirrored), within box. Both raise
// artwork::DrawingStopped once stop is requested.
TBoardSides DrawBoardSides(const TFolderLayerFiles& files, TPictureBox box, const std::stop_token& stop = {});

// The recognised file alone, dark on white, framed by its extent and within box. Raises the
// reader's Exception for a file it refuses.
TPicture DrawLayerAlone(const TFolderLayerFiles& files, const layers::RecognisedFile& file, TPictureBox box,
                        const std::stop_token& stop = {});

// "读不出图形：" and the reader's message, with the file's name leading it when the message
// lacks it (an error opening the file may name only the path).
std::string ReadFailureLine(const std::string& name, const std::string& message);
