// The names board tools give their layer files, one table per tool: the layer names they
// put in file names ("F_Cu", "solderpaste_top", "Resist-A"), their extensions (".GTL",
// ".StopTop", ".smt") and the names of files that are no layer (drawings, reports). A new
// name is one row; the rules that read names with these tables are in NameConventions.cpp.
#pragma once

#include <span>

#include "layers/Evidence.h"
#include "layers/GeneratingTool.h"
#include "layers/LayerFunction.h"

namespace layers {

// How a row's name gives the function.
enum class NameRule {
  Layer,            // the row's function
  InnerNumber,      // inner copper, the number in the name ("In2_Cu": inner copper 2)
  InnerFromTop,     // inner copper, the number in the name counts copper from the top ("_l3": inner 2)
  UnnumberedInner,  // inner copper whose number the name does not give
  Series,           // a copper layer numbered from the top by its place in the folder's series
  NotLayer,         // a drawing, report or parameter file: never a maker layer
};

struct NameRow {
  const char* written;  // as the tool writes it; '#' stands for a number; case and separators do not count
  FunctionKind kind = FunctionKind::Unknown;
  NameRule rule = NameRule::Layer;
  // An extension another tool uses for something else: it decides only where the header
  // names no tool, or a tool whose table holds it too.
  bool headerMustAgree = false;
};

struct ToolNames {
  const char* label;  // the tool as evidence names it; empty for names many tools use
  BoardTool tool;
  EvidenceKind evidence;          // how a layer name of the table is quoted
  std::span<const NameRow> names;       // layer names among the words of a file name
  std::span<const NameRow> extensions;  // extensions, without their dot
};

// Every tool's table, in the order evidence names tools that agree ("gEDA/DipTrace").
std::span<const ToolNames> ToolNameTables();

// Words that make any file a drawing, wherever they stand in its name.
std::span<const char* const> DrawingWords();

// Words that name a kind of layer: parts of words ("MASK" in "Soldermaske") and whole
// words ("TOP"). A layer name right after such a word is part of a longer name that no
// table holds ("paste_mask_top" is no "top" copper), and is not read alone.
std::span<const char* const> LayerKindStems();
std::span<const char* const> LayerKindWords();

}  // namespace layers
