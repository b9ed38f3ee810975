#include "artwork/ImageParameters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "artwork/BasicContours.h"
#include "artwork/GerberError.h"
#include "artwork/PathBounds.h"

namespace artwork {

namespace {

// The number after `letter` in "A1.0B2.0"-like bodies; `fallback` when the letter is absent.
double ValueAfter(std::string_view body, char letter, double fallback) {
  const size_t at = body.find(letter);
  if (at == std::string_view::npos) return fallback;
  size_t end = at + 1;
  while (end < body.size() && (std::isdigit(static_cast<unsigned char>(body[end])) || body[end] == '.' ||
                               body[end] == '-' || body[end] == '+')) {
    ++end;
  }
  const std::string number(body.substr(at + 1, end - at - 1));
  char* stop = nullptr;
  const double value = std::strtod(number.c_str(), &stop);
  if (number.empty() || stop != number.c_str() + number.size() || !std::isfinite(value)) {
    throw GerberFault("命令的数值无法识别：" + std::string(body.substr(0, 30)));
  }
  return value;
}

constexpr double kMaxImageScale = 1000;
constexpr double kMaxImageOffsetMm = 10000;

}  // namespace

bool ImageParameters::Read(std::string_view command, double mmPerUnit, int line, std::vector<ReadNote>& notes) {
  const std::string_view code = command.substr(0, 2), body = command.substr(std::min<size_t>(2, command.size()));
  if (code == "IP") {
    negative_ = body == "NEG";
    if (negative_) notes.push_back({line, "旧命令 IPNEG：图像按负片显示"});
  } else if (code == "MI") {
    mirrorA_ = ValueAfter(body, 'A', 0) != 0;
    mirrorB_ = ValueAfter(body, 'B', 0) != 0;
    if (mirrorA_ || mirrorB_) notes.push_back({line, "旧命令 MI：图像已镜像"});
  } else if (code == "SF") {
    const double a = ValueAfter(body, 'A', 1), b = ValueAfter(body, 'B', 1);
    if (!(a > 0 && a <= kMaxImageScale && b > 0 && b <= kMaxImageScale)) throw GerberFault("SF 的比例无效");
    scaleA_ = a;
    scaleB_ = b;
    if (a != 1 || b != 1) notes.push_back({line, "旧命令 SF：图像已缩放"});
  } else if (code == "OF") {
    offset_ = {ValueAfter(body, 'A', 0) * mmPerUnit, ValueAfter(body, 'B', 0) * mmPerUnit};
    if (!(std::fabs(offset_.x) <= kMaxImageOffsetMm && std::fabs(offset_.y) <= kMaxImageOffsetMm)) {
      throw GerberFault("OF 的偏移超出范围");
    }
    if (offset_ != Point{}) notes.push_back({line, "旧命令 OF：图像已平移"});
  } else if (code == "IR") {
    const double degrees = ValueAfter(command, 'R', 0);
    if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270) throw GerberFault("IR 只能是 0、90、180 或 270");
    rotation_ = degrees;
    if (degrees != 0) notes.push_back({line, "旧命令 IR：图像已旋转"});
  } else if (code == "AS") {
    swapAxes_ = body == "AYBX";
    if (swapAxes_) notes.push_back({line, "旧命令 AS：X、Y 轴已互换"});
  } else {
    return false;
  }
  return true;
}

PlaneTransform ImageParameters::Transform() const {
  PlaneTransform swap;
  if (swapAxes_) {
    swap.a = swap.d = 0;
    swap.b = swap.c = 1;
  }
  return PlaneTransform::Shift(offset_)
      .After(PlaneTransform::Rotation(rotation_))
      .After(PlaneTransform::Scale(scaleA_, scaleB_))
      .After(PlaneTransform::Mirror(mirrorA_, mirrorB_))
      .After(swap);
}

bool ImageParameters::LeavesAsIs() const { return !negative_ && Transform().IsIdentity(); }

void ImageParameters::Apply(Artwork& artwork) const {
  const PlaneTransform t = Transform();
  if (!t.IsIdentity()) {
    for (Shape& s : artwork.shapes) t.Apply(s);
    if (!artwork.frame.empty) {
      const Box f = artwork.frame;
      artwork.frame = {};
      for (const Point corner : {Point{f.minX, f.minY}, Point{f.maxX, f.minY}, Point{f.minX, f.maxY},
                                 Point{f.maxX, f.maxY}}) {
        artwork.frame.Add(t.Apply(corner));
      }
    }
    for (Stroke& s : artwork.strokes) {
      t.Apply(s.path);
      s.width *= std::min(scaleA_, scaleB_);  // a stretched draw is as narrow as its narrower side
    }
  }
  if (!negative_) return;
  Box all;
  for (const Shape& s : artwork.shapes) all.Add(ShapeBox(s));
  if (all.empty) return;
  for (Shape& s : artwork.shapes) s.polarity = s.polarity == Polarity::Dark ? Polarity::Clear : Polarity::Dark;
  Shape background;
  background.contours.push_back(RectanglePath({(all.minX + all.maxX) / 2, (all.minY + all.maxY) / 2},
                                              all.Width(), all.Height()));
  artwork.shapes.insert(artwork.shapes.begin(), std::move(background));
}

}  // namespace artwork
