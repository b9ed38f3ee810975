// A board's recognised files seen through one maker's profile: the name each file takes in
// the archive, the files left out, and the checks that say, before anything is written,
// what the maker would miss or refuse. Pure: the caller reads the folder and the clock.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layers/Recognise.h"
#include "makers/MakerProfile.h"
#include "platform/DateTime.h"

namespace makers {

// The name the profile gives a file of function on the board; nothing when the profile
// leaves such files out (omitted, refused, an inner layer beyond its names, an unknown
// function). Where every drill file is merged into one, each drill takes the name of "drill".
std::optional<std::string> ArchiveNameFor(const MakerProfile& profile, layers::LayerFunction function,
                                          const std::string& board);

// The archive's own name from the profile's template ({board}, {maker}, {yyyy-mm-dd}, {hhnn}).
std::string ArchiveFileName(const MakerProfile& profile, const std::string& board,
                            const platform::LocalDateTime& time);

struct PlannedFile {
  std::string file;         // bare name in the board folder
  layers::LayerFunction function;
  std::string archiveName;  // empty when the file stays out of the archive
};

// What the folder tells beyond the names, gathered by the caller.
struct FolderFacts {
  // The number of copper layers a job file or an X2 attribute states; 0 when none does.
  int statedCopperLayers = 0;
  // Whether the drill file of that name drills holes with tools it never defines.
  std::function<bool(const std::string& file)> drillsWithoutToolTable;
};

// Excellon files the profile puts under one archive name: the run merges them into one file.
struct DrillMerge {
  std::string archiveName;
  std::vector<std::string> files;  // bare names in the board folder, in the folder's order
};

struct MakerPlan {
  std::vector<PlannedFile> files;     // the layer files, in the folder's order
  std::vector<std::string> warnings;  // the checks, one Chinese line each
  std::vector<DrillMerge> merges;     // where the profile merges drill files (drills = split or merged)
};

MakerPlan PlanForMaker(const MakerProfile& profile, const std::vector<layers::RecognisedFile>& files,
                       const std::string& board, const FolderFacts& facts);

// The copper layers an X2 attribute or a job file's FileFunction states through the
// bottom copper's position ("Copper,L4,Bot" is four); 0 when the evidence says nothing.
int StatedCopperLayers(const layers::RecognisedFile& file);

// Whether the head of an Excellon file drills holes (a line of coordinates) but defines no
// tool: no line "T<n>" with a diameter "C<size>" among its parameters ("T1C0.8",
// Altium's "T1F00S00C0.01200"). A file that drills nothing (KiCad's NPTH file of a board
// without such holes) needs no table.
bool DrillsWithoutToolTable(std::string_view head);

}  // namespace makers
