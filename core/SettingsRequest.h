// The remembered choices as the Execute they ask for: every front end (both windows and
// tavelo-cli) turns its TSettings into a TExecuteRequest here, and the command line's memo
// and folder are stored here in the form the windows store them.
#pragma once

#include <string>
#include <vector>

#include "core/ExecuteRequest.h"
#include "core/Settings.h"

// The request for settings, with the memo's lines as the front end displays them (a window
// wraps long paragraphs; the command line takes MemoLinesOf(settings.memo)). The clock and
// the progress callback keep their defaults; recognition mode is the saved one.
TExecuteRequest RequestOf(const TSettings& settings, std::vector<std::string> memoLines);

// A memo's whole text from its lines, separated by CR LF as a window's memo keeps them.
std::string MemoTextOf(const std::vector<std::string>& lines);

// A folder as the windows store it: no trailing delimiter except for the root.
std::string StoredFolder(std::string path);
