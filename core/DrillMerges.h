// The drill files a maker run merges: for each archive name under which the profile puts
// several Excellon files, one file merged from them (artwork/ExcellonMerge.h). The files are
// read within a bound; what cannot be merged stops the run, naming the file and the cause.
#pragma once

#include <string>
#include <vector>

#include "makers/MakerPlan.h"
#include "makers/MakerProfile.h"

// A drill file larger than this is no board's: it is not read for a merge.
inline constexpr std::size_t kMaxMergedDrillFileBytes = 64 * 1024 * 1024;

struct TMergedDrill {
  std::string archiveName;
  std::string bytes;  // the merged Excellon file
};

// folder ends with a delimiter; files give each source's function, whose plating stands for
// the holes the file itself does not state it for. Raises Exception
// ("<maker>：无法合并钻孔文件 <archive name>：<cause>") for a file that cannot be read or merged.
std::vector<TMergedDrill> MergeDrills(const makers::MakerProfile& profile, const std::string& folder,
                                      const std::vector<makers::DrillMerge>& merges,
                                      const std::vector<makers::PlannedFile>& files);
