// The board's specifications that a Gerber job file (".gbrjob", JSON) states in its
// "GeneralSpecs" object: "BoardThickness" (millimetres), "Finish" (the surface finish, such
// as "ENIG") and "Size" ({"X": .., "Y": ..} in millimetres). The board's facts show them as
// coming from the job file, never as measured.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace artwork {

struct JobSpecs {
  std::string jobFileName;
  std::optional<double> thicknessMm;
  std::string finish;  // UTF-8; empty when the file states none ("None" included)
  std::optional<double> widthMm, heightMm;
};

// What the job file states; a text that is not JSON, or a GeneralSpecs it cannot read,
// gives what could be read before it. Linear in the text's length, on any bytes.
JobSpecs ReadJobSpecs(std::string_view json, const std::string& jobFileName);

}  // namespace artwork
