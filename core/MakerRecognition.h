// Recognition of a board folder for a maker run, with reads that fail loudly. Recognition
// for the preview passes over a file it cannot read and names it from what it could read;
// a maker run must not, since a file read short is named wrongly or left out of the
// archive in silence. Here every read that fails raises the file layer's error.
#pragma once

#include <string>
#include <vector>

#include "layers/Recognise.h"

// The plain files of folder recognised as layers::RecogniseFolder does, from the same
// bounded head and tail of each file and the folder's job files; EFOpenError or
// EReadError, with the file and the cause, for a folder or a file that cannot be read.
std::vector<layers::RecognisedFile> RecogniseFolderForMaker(const std::string& folder);
