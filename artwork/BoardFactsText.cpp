#include "artwork/BoardFactsText.h"

#include "artwork/MillimetreText.h"

namespace artwork {

namespace {

std::string Mm(double mm, int decimals) { return MillimetreText(mm, decimals) + " 毫米"; }

std::string SizeLine(const BoardFacts& f) {
  if (!f.widthMm || !f.heightMm) return "板子尺寸：没有板框层，也没有铜层的图形，量不出";
  const std::string size = MillimetreText(*f.widthMm, kSizeDecimals) + " × " + Mm(*f.heightMm, kSizeDecimals);
  if (f.sizeFromCopper) return "板子尺寸：约 " + size + "（没有板框层，按铜层的范围）";
  if (!f.outlineStandIn.empty()) return "板子尺寸：" + size + "（没有板框层，按机械层 " + f.outlineStandIn + " 的闭合外框）";
  return "板子尺寸：" + size + "（按板框的中心线）";
}

std::string DrillSizesLine(const BoardFacts& f) {
  std::string line = "孔径：";
  bool first = true;
  for (const DrillSize& size : f.drillSizes) {
    line += first ? "" : "，";
    first = false;
    // Holes of no size are those of a tool the file never sized.
    line += size.diameterMm > 0 ? MillimetreText(size.diameterMm, kDrillDecimals) + " 毫米" : std::string("未写明孔径");
    if (size.holes > 0) line.append(" ").append(std::to_string(size.holes)).append(" 个孔");
    if (size.slots > 0) line.append(" ").append(std::to_string(size.slots)).append(" 个槽");
  }
  return line;
}

std::string PlatingLine(const BoardFacts& f) {
  std::string line = "金属化孔 " + std::to_string(f.plated) + " 个，非金属化孔 " + std::to_string(f.nonPlated) + " 个";
  if (f.platingUnknown > 0) line += "，未写明是否金属化 " + std::to_string(f.platingUnknown) + " 个";
  return line;
}

void AddJobLines(const JobSpecs& job, std::vector<std::string>& lines) {
  const std::string source = "（来自作业文件 " + job.jobFileName + "）";
  if (job.thicknessMm) lines.push_back("板厚：" + Mm(*job.thicknessMm, kSizeDecimals) + source);
  if (!job.finish.empty()) lines.push_back("表面处理：" + job.finish + source);
}

}  // namespace

std::vector<std::string> BoardFactsLines(const BoardFacts& f) {
  std::vector<std::string> lines;
  lines.push_back(SizeLine(f));
  lines.push_back("铜层：" + std::to_string(f.copperLayers) + " 层");
  lines.push_back("钻孔：" + std::to_string(f.holes) + " 个孔，" + std::to_string(f.slots) + " 个槽，" +
                  std::to_string(f.drillSizes.size()) + " 种孔径");
  if (!f.drillSizes.empty()) {
    lines.push_back(DrillSizesLine(f));
    lines.push_back(PlatingLine(f));
  }
  if (f.smallestHoleMm) lines.push_back("最小孔径：" + Mm(*f.smallestHoleMm, kDrillDecimals));
  if (f.narrowestCopperDrawMm) lines.push_back("最细铜线：" + Mm(*f.narrowestCopperDrawMm, kDrillDecimals));
  if (f.job) AddJobLines(*f.job, lines);
  return lines;
}

}  // namespace artwork
