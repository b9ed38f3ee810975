// The tools of an Excellon file: each tool's diameter and plating, from the tool
// definitions ("T01C0.8", "T1F00S00C0.03150") and from the comments board tools write
// around them: Cadence Allegro's tool table (";T01 Holesize 1. = 12.0 Tolerance = +2.0/-2.0
// PLATED MILS Quantity = 40"), KiCad's attributes ("; #@! TA.AperFunction,Plated,PTH,
// ViaDrill" before a tool, "; #@! TF.FileFunction,NonPlated,1,2,NPTH" for the file) and
// the plating words of Altium and others (";TYPE=PLATED", "; NON_PLATED") before the tools
// they describe.
#pragma once

#include <map>
#include <optional>
#include <string_view>

namespace artwork {

// Tool numbers run from 1 to 999 in every dialect; a larger one is no tool.
constexpr int kMaxToolNumber = 9999;

struct ExcellonTool {
  std::optional<double> diameterMm;
  std::optional<bool> plated;
};

class ExcellonTools {
 public:
  // One comment, the text after ";".
  void ReadComment(std::string_view comment);
  // A tool definition met in the file; the diameter is already in millimetres. The plating
  // the comments before it stated goes with it. A tool selected without a size ("T1" in the
  // program's body) that was defined before keeps the plating of its definition.
  void Define(int number, std::optional<double> diameterMm);
  // The tool, or a tool of unknown size when the file never defined it.
  ExcellonTool Get(int number) const;
  // Whether a comment stated the size of a tool in mils or millimetres (Allegro's table),
  // which also tells the unit of a file that does not state one.
  std::optional<bool> TableInInches() const { return tableInInches_; }

 private:
  bool ReadHoleSize(std::string_view comment);
  std::optional<bool> PlatingForNext() const;

  std::map<int, ExcellonTool> tools_;
  std::optional<bool> nextPlating_;   // from a word or attribute before the next tools
  std::optional<bool> filePlating_;   // from the file function
  std::optional<bool> tableInInches_;
};

}  // namespace artwork
