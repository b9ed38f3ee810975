// A maker run's report in lines, the same for every front end: the plan (each file and its
// name in the archive, the maker's checks, the archive's name) and the result of a run (the
// maker's checks, then the archive written).
#pragma once

#include <string>
#include <vector>

#include "core/MakerRun.h"

// What stands for the name in the archive of a file the maker does not take.
inline constexpr const char* kLeftOutOfArchive = "（不放入压缩包）";

// The name a planned file takes in the archive, or kLeftOutOfArchive.
std::string ArchiveNameOrLeftOut(const makers::PlannedFile& file);

// "<file> -> <name in the archive>" for each file (and the contact sheet when it goes in),
// the maker's checks, and "压缩文件名：<archive>".
std::vector<std::string> MakerPlanLines(const TMakerReport& report);

// The result report of a run that wrote its archive: the maker's checks, then
// "压缩文件名：<archive>".
std::vector<std::string> MakerRunLines(const TMakerReport& report);
