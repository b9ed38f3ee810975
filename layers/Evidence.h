// What decided a file's layer: the kind of thing recognition saw and the words of the file
// it quotes, said in English (the stable text of tavelo-cli's JSON) or in Chinese (what the
// windows and tavelo-cli's text show). A new kind of evidence is one value below and one
// row of the table in Evidence.cpp, which gives its two sentences.
#pragma once

#include <string>
#include <vector>

namespace layers {

// The details each kind quotes are listed after it, in the order its sentences use them.
enum class EvidenceKind {
  None,                          // nothing decided
  X2Attribute,                   // the FileFunction value
  X2Comment,                     // the comment, rebuilt with its lead ("G04" or ";")
  JobFile,                       // the job file's name, the FileFunction value
  HeaderComment,                 // the comment line
  HeaderCommentUnnumberedInner,  // the comment line
  PhysicalOrder,                 // the comment line
  PhysicalOrderInner,            // the comment line
  PhysicalOrderBottom,           // the comment line
  PhysicalOrderConflict,         // the comment line
  PhysicalOrderContradictsName,  // the comment line, the file name
  PlatingComment,                // the comment line
  PlatingComments,               // the plated comment, the non-plated comment
  DrillWithoutPlating,           // nothing
  NameToolLayer,                 // the tool, the layer name
  NameCommonLayer,               // the layer name
  NameToolFilm,                  // the tool, the film name
  NameExtension,                 // the tool, the extension with its dot
  NameMidLayer,                  // the tool, the extension
  NameMidLayerWithoutFirst,      // the tool, the extension
  NameMidLayerBesidePlanes,      // the tool, the extension
  NamePlane,                     // the tool, the extension
  NamePlaneBesideMidLayers,      // the tool, the extension
  NameInnerLayer,                // the tool, the extension
  NameUnnumberedInnerLayer,      // the tool, the extension
  NamePlatingWord,               // the word
  NameUnplatedExtension,         // the extension
  NameNonPlatedSibling,          // the name of the file with the non-plated holes
  NamePlatedExtension,           // the extension
  NameUnnumberedInnerName,       // the tool, the layer name
  NameDrawingWord,               // the word
  NameNotLayer,                  // the tool, the name
  NameNotLayerExtension,         // the tool, the extension
  NameSeries,                    // the tool, the layer name, how many the series holds
  NameSeriesIncomplete,          // the tool, the layer name
  NameContradictsExtension,      // the layer name, the extension
  NameToolsDisagree,             // the layer name, one tool, another tool
  NameParameter,                 // the parameter
  NameParameterNotLayer,         // the parameter
  NameParametersDisagree,        // one parameter, another
  NameParameterContradictsName,  // the parameter, the file name
  AllegroDrawing,                // the layer comment of a drawing record
  AllegroMixedFilm,              // the first layer comment, one that names another layer
  GerberHoles,                   // the file name
  Count,                         // not a kind: how many there are
};

struct Evidence {
  EvidenceKind kind = EvidenceKind::None;
  std::vector<std::string> details;  // already quotable (see Quotable in layers/Text.h)

  bool IsNone() const { return kind == EvidenceKind::None; }
  bool operator==(const Evidence&) const = default;
};

// "file name: Protel extension .GTO", "X2 attribute %TF.FileFunction,Copper,L1,Top*%", ...;
// empty for no evidence.
std::string EvidenceText(const Evidence& evidence);

// "文件名：Protel 扩展名 .GTO", "X2 属性 %TF.FileFunction,Copper,L1,Top*%", ...; empty for no
// evidence.
std::string EvidenceTextChinese(const Evidence& evidence);

}  // namespace layers
