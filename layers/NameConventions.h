// The function a file's name states by the naming conventions of board tools (the tables
// of NameTables.cpp): layer names at the end of the name, matched on whole words, the
// longest first (KiCad "F_Cu", Eagle 9 "solderpaste_top", Xpedition "SolderPasteTop"),
// extensions (Protel ".GTL", Target 3001 ".StopTop"), numbered series ("lyr1".."lyr10"),
// drawing words anywhere in the name, and plating words in drill file names ("-NPTH").
// The weakest evidence of all, so it only ever names a function that one of these
// conventions spells out, and none where two of them disagree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "layers/FileKind.h"
#include "layers/Finding.h"
#include "layers/GeneratingTool.h"

namespace layers {

// What the other names of the folder tell. Altium's mid layers (".G1".."G30") and internal
// planes (".GP1"..) are numbered in two separate series, so their numbers give the order
// of the inner layers only while the folder holds one series alone, and mid layers are
// numbered as Altium's only where the series starts at ".G1" (KiCad's first inner layer
// is ".g2"). Otherwise such a file is still an inner copper layer, of unknown number. A
// drill file named like "board-NPTH.drl" (or pcb-rnd's "board.dru") says that "board.drl"
// ("board.drd") beside it holds the plated holes. Names numbered in a series ("lyr1",
// "L01", "Conductive-1") number the copper from the top only where the series runs from 1
// without a gap and has two members at least, or runs from 2 without a gap beside the top
// copper named by the same tool (Xpedition's "EtchLayerTop" with inner layers "L02"..): its
// members are then inner copper, and its last one the bottom only where no bottom copper
// of that tool's names ("EtchLayerBottom") is beside it.
struct NameSeries {
  std::string key;  // the name without its number, upper case
  int members = 0;
  bool complete = false;  // first..first + members - 1, each once
  int first = 1;
  bool lastIsBottom = true;  // false where the bottom copper is named apart
};

struct NameContext {
  bool hasMidLayers = false;
  bool hasPlaneLayers = false;
  bool hasFirstMidLayer = false;
  std::vector<std::string> nonPlatedDrills;  // names as written
  std::vector<NameSeries> series;
};

NameContext NameContextOf(const std::vector<std::string>& names);

// The finding for the file name of a file of kind: for Gerber a layer name or extension,
// for Excellon a plating word; nothing for other files or names no convention covers.
// A layer name in the name beats an extension that agrees with it, which board tools add
// by their own, coarser rule (KiCad puts its board outline "Edge_Cuts" in ".gm1"); where
// they disagree, the function is unknown. tool, the tool the file's header names, decides
// between tables that read a name differently.
MaybeFinding FindingFromFileName(std::string_view name, FileKind kind, const NameContext& context = {},
                                 BoardTool tool = BoardTool::Unknown);

// What a layer name that a file holds says by the same tables, the whole text being the
// name (Eagle's image name "Top Copper"; Target 3001's "21=Placementprinttop(X.PosiTop)"
// by the extension it quotes).
struct LayerNameReading {
  bool found = false;
  bool notLayer = false;  // a drawing or another file that is no layer
  LayerFunction function;
  bool unnumberedInnerCopper = false;
};
LayerNameReading ReadLayerName(std::string_view text, BoardTool tool);

// Where a Protel/Altium extension puts a copper layer in the stack: ".GTL" on top, ".GBL"
// at the bottom, the mid layers ".G1".."G30" and internal planes ".GP1".."GP16" between
// them; None for every other name.
enum class StackPlace { None, Top, Bottom, Inner };
StackPlace StackPlaceOfExtension(std::string_view name);

}  // namespace layers
