// What 执行 does for the window's maker choice: the designed Execute (rename in place, then
// pack) when no maker is chosen, else the chosen maker's archive made from the folder as it
// is, with the window's folder, contact details, clock and progress line. Either way the
// result report's lines come back for the one message box.
#pragma once

#include <string>
#include <vector>

#include "core/ExecuteRequest.h"
#include "core/Executor.h"
#include "core/MakerRun.h"

// The maker run the window's request asks for: its folder, contact details, clock and
// progress; the board named after its files, the archive in the folder.
TMakerRequest MakerRequestOf(const TExecuteRequest& request);

// Runs 执行: with profile null, executor.Run as designed and its messages; else RunMaker
// for profile and MakerRunLines. Errors pass out unchanged, for the error box.
std::vector<std::string> RunChosenExecute(TExecutor& executor, const makers::MakerProfile* profile,
                                          const TExecuteRequest& request);
