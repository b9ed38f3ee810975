#include "layers/Evidence.h"

#include <array>
#include <string_view>

namespace layers {

namespace {

using E = EvidenceKind;

// The sentences of one kind, with its details as "{0}", "{1}", ...
struct Sentences {
  EvidenceKind kind;
  const char* english;  // the stable text scripts read in tavelo-cli's JSON: never reworded
  const char* chinese;
};

constexpr Sentences kSentences[] = {
    {E::None, "", ""},
    {E::X2Attribute, "X2 attribute %TF.FileFunction,{0}*%", "X2 属性 %TF.FileFunction,{0}*%"},
    {E::X2Comment, "X2 attribute as comment {0}", "注释中的 X2 属性 {0}"},
    {E::JobFile, "Gerber job file {0} ({1})", "Gerber 任务文件 {0}（{1}）"},
    {E::HeaderComment, "header comment {0}", "文件头注释 {0}"},
    {E::HeaderCommentUnnumberedInner, "header comment {0}: inner copper of unknown number",
     "文件头注释 {0}：内层铜箔，层号未知"},
    {E::PhysicalOrder, "header comment {0}", "文件头注释 {0}"},
    {E::PhysicalOrderInner, "header comment {0} with an inner-layer extension", "文件头注释 {0}，扩展名为内层"},
    {E::PhysicalOrderBottom, "header comment {0} with the bottom-layer extension", "文件头注释 {0}，扩展名为底层"},
    {E::PhysicalOrderConflict, "header comment {0} disagrees with another such comment",
     "文件头注释 {0} 与另一条同类注释不符"},
    {E::PhysicalOrderContradictsName, "header comment {0} contradicts the file name {1}",
     "文件头注释 {0} 与文件名 {1} 矛盾"},
    {E::PlatingComment, "Excellon comment {0}", "Excellon 注释 {0}"},
    {E::PlatingComments, "Excellon comments {0} and {1}", "Excellon 注释 {0} 和 {1}"},
    {E::DrillWithoutPlating, "Excellon drill file without plating information", "Excellon 钻孔文件，未说明孔是否金属化"},
    {E::NameToolLayer, "file name: {0} layer name {1}", "文件名：{0} 层名 {1}"},
    {E::NameCommonLayer, "file name: layer name {0}", "文件名：层名 {0}"},
    {E::NameToolFilm, "file name: {0} film name {1}", "文件名：{0} 底片名 {1}"},
    {E::NameExtension, "file name: {0} extension {1}", "文件名：{0} 扩展名 {1}"},
    {E::NameMidLayer, "file name: {0} mid-layer extension {1}", "文件名：{0} 中间层扩展名 {1}"},
    {E::NameMidLayerWithoutFirst,
     "file name: {0} mid-layer extension {1} in a series without .G1: inner copper of unknown number",
     "文件名：{0} 中间层扩展名 {1}，该系列没有 .G1：内层铜箔，层号未知"},
    {E::NameMidLayerBesidePlanes,
     "file name: {0} mid-layer extension {1} beside the other inner series: inner copper of unknown number",
     "文件名：{0} 中间层扩展名 {1}，与内电层系列并存：内层铜箔，层号未知"},
    {E::NamePlane, "file name: {0} internal plane extension {1}", "文件名：{0} 内电层扩展名 {1}"},
    {E::NamePlaneBesideMidLayers,
     "file name: {0} internal plane extension {1} beside the other inner series: inner copper of unknown number",
     "文件名：{0} 内电层扩展名 {1}，与中间层系列并存：内层铜箔，层号未知"},
    {E::NameInnerLayer, "file name: {0} inner layer extension {1}", "文件名：{0} 内层扩展名 {1}"},
    {E::NameUnnumberedInnerLayer, "file name: {0} inner layer extension {1}: inner copper of unknown number",
     "文件名：{0} 内层扩展名 {1}：内层铜箔，层号未知"},
    {E::NamePlatingWord, "file name: plating word {0}", "文件名：金属化标记 {0}"},
    {E::NameUnplatedExtension, "file name: extension for unplated holes {0}", "文件名：非金属化孔扩展名 {0}"},
    {E::NameNonPlatedSibling, "file name: the non-plated holes are in {0}", "文件名：非金属化孔在 {0} 中"},
    {E::NamePlatedExtension, "file name: extension for plated holes {0}", "文件名：金属化孔扩展名 {0}"},
    {E::NameUnnumberedInnerName, "file name: {0} layer name {1}: inner copper of unknown number",
     "文件名：{0} 层名 {1}：内层铜箔，层号未知"},
    {E::NameDrawingWord, "file name: drawing word {0}", "文件名：图纸用词 {0}"},
    {E::NameNotLayer, "file name: {0} name {1} of a file that is no layer", "文件名：{0} 名称 {1}，不是图层文件"},
    {E::NameNotLayerExtension, "file name: {0} extension {1} of a file that is no layer",
     "文件名：{0} 扩展名 {1}，不是图层文件"},
    {E::NameSeries, "file name: {0} layer name {1} in a series of {2} copper layers numbered from the top",
     "文件名：{0} 层名 {1}，属于自顶层起编号的 {2} 层铜箔系列"},
    {E::NameSeriesIncomplete, "file name: {0} layer name {1} in a series that does not run from 1 without a gap",
     "文件名：{0} 层名 {1}，所属系列不是从 1 起连续编号"},
    {E::NameContradictsExtension, "file name: layer name {0} contradicts the extension {1}",
     "文件名：层名 {0} 与扩展名 {1} 矛盾"},
    {E::NameToolsDisagree, "file name: layer name {0} means different layers in {1} and {2}",
     "文件名：层名 {0} 在 {1} 和 {2} 中指不同的层"},
    {E::NameParameter, "Gerber name parameter {0}", "Gerber 名称参数 {0}"},
    {E::NameParameterNotLayer, "Gerber name parameter {0} of a file that is no layer", "Gerber 名称参数 {0}，不是图层文件"},
    {E::NameParametersDisagree, "Gerber name parameters {0} and {1} disagree", "Gerber 名称参数 {0} 与 {1} 不符"},
    {E::NameParameterContradictsName, "Gerber name parameter {0} contradicts the file name {1}",
     "Gerber 名称参数 {0} 与文件名 {1} 矛盾"},
    {E::AllegroDrawing, "Allegro film of a drawing: {0}", "Allegro 底片是图纸：{0}"},
    {E::AllegroMixedFilm, "Allegro film of more than one layer: {0} and {1}", "Allegro 底片含多个层：{0} 和 {1}"},
    {E::GerberHoles, "holes in Gerber form: only round flashes, in a file named like a drill file ({0})",
     "Gerber 形式的孔：只闪现圆形光圈，文件名像钻孔文件（{0}）"},
};

// Each kind has its row, at its own place: a kind added without its sentences does not build.
constexpr bool EveryKindInPlace() {
  if (std::size(kSentences) != static_cast<size_t>(E::Count)) return false;
  for (size_t i = 0; i < std::size(kSentences); ++i) {
    if (kSentences[i].kind != static_cast<EvidenceKind>(i)) return false;
  }
  return true;
}
static_assert(EveryKindInPlace(), "kSentences needs one row per EvidenceKind, in the enum's order");

const Sentences& SentencesOf(EvidenceKind kind) {
  const size_t index = static_cast<size_t>(kind);
  return index < std::size(kSentences) ? kSentences[index] : kSentences[0];
}

// sentence with each "{n}" replaced by details[n]; a detail that is missing reads as nothing.
// Details are copied as they are, so a "{0}" that a file quotes stays as written.
std::string Filled(std::string_view sentence, const std::vector<std::string>& details) {
  std::string text;
  for (size_t i = 0; i < sentence.size(); ++i) {
    const bool placeholder = sentence[i] == '{' && i + 2 < sentence.size() && sentence[i + 1] >= '0' &&
                             sentence[i + 1] <= '9' && sentence[i + 2] == '}';
    if (!placeholder) {
      text += sentence[i];
      continue;
    }
    const size_t index = static_cast<size_t>(sentence[i + 1] - '0');
    if (index < details.size()) text += details[index];
    i += 2;
  }
  return text;
}

}  // namespace

std::string EvidenceText(const Evidence& evidence) {
  return Filled(SentencesOf(evidence.kind).english, evidence.details);
}

std::string EvidenceTextChinese(const Evidence& evidence) {
  return Filled(SentencesOf(evidence.kind).chinese, evidence.details);
}

}  // namespace layers
