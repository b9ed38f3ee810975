#include "artwork/GerberReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "artwork/Aperture.h"
#include "artwork/ApertureMacro.h"
#include "artwork/ContourArea.h"
#include "artwork/CoordinateFormat.h"
#include "artwork/DrawSweep.h"
#include "artwork/DrawingStop.h"
#include "artwork/GeometryBudget.h"
#include "artwork/GerberError.h"
#include "artwork/GerberScanner.h"
#include "artwork/ImageParameters.h"
#include "artwork/MacroExposure.h"
#include "artwork/PathBounds.h"
#include "artwork/PlaneTransform.h"

namespace artwork {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr int kFirstApertureNumber = 10;
constexpr int kMaxApertureNumber = 99999999;
constexpr long kMaxRepeats = 1000000;
// Single-quadrant arcs turn at most a quarter; this much more allows for rounded coordinates.
constexpr double kQuadrantSlack = 1e-6;

// The most shapes (and centre lines) room is made for before reading: 72 MB of shapes.
constexpr size_t kListsReservedAtMost = size_t{1} << 20;

// D codes of the operations and G codes of the modes.
enum Operation { kDraw = 1, kMove = 2, kFlash = 3 };
enum Interpolation { kLinear, kClockwise, kCounterClockwise };

Polarity Opposite(Polarity p) { return p == Polarity::Dark ? Polarity::Clear : Polarity::Dark; }

// Where shapes go: the file's image, or a step-and-repeat or block aperture being recorded.
struct Sink {
  enum class Kind : uint8_t { Image, Repeat, Block };
  Kind kind = Kind::Image;
  std::vector<Shape> shapes;
  std::vector<Stroke> strokes;
  std::vector<Box> frames;  // gerbv's box of each dark object of a step and repeat or block
  // The image's frames are only ever joined into one box: joined as they come, with no list
  // of every dark object's box to grow, copy and fault in.
  Box frame;
  void AddFrame(const Box& box) {
    if (kind == Kind::Image) {
      frame.Add(box);
    } else {
      frames.push_back(box);
    }
  }
  // The boxes of the image's dark shapes, joined as the shapes come with the box each was
  // range-checked with: the extent, unless the image parameters move the picture or turn
  // its polarity, without working out every shape's box a second time.
  Box darkExtent;
  void AddShape(Shape shape, const Box& box) {
    if (kind == Kind::Image && shape.polarity == Polarity::Dark) darkExtent.Add(box);
    shapes.push_back(std::move(shape));
  }
  int blockNumber = 0;
  long repeatX = 1, repeatY = 1;
  double stepX = 0, stepY = 0;
};

// A data command taken apart: its codes and the coordinates it gives, as written.
struct DataWord {
  std::vector<int> gCodes;
  std::optional<int> dCode;
  std::optional<int> mCode;
  std::optional<std::string> x, y, i, j;
  bool HasCoordinates() const { return x || y || i || j; }
};

class GerberInterpreter {
 public:
  GerberInterpreter(std::string fileName, size_t budgetBytes)
      : fileName_(std::move(fileName)), budget_(budgetBytes), exposureWorkLeft_(budgetBytes / kBudgetBytesPerExposureLook) {
    sinks_.emplace_back();
  }

  Artwork Read(std::string_view bytes, const std::stop_token& stop);

 private:
  // Commands
  void Interpret(const GerberCommand& command);
  void InterpretData(const std::string& text);
  void InterpretExtended(const std::string& text);
  void DefineMacro(const GerberCommand& command);
  void DefineAperture(std::string_view body);
  void OpenOrCloseRepeat(std::string_view body);
  void OpenOrCloseBlock(std::string_view body);
  void SetUnits(bool millimetres);
  void SetFormat(std::string_view body);
  void SetMirroring(std::string_view body);
  void Finish();

  // Data
  DataWord ParseDataWord(const std::string& text) const;
  void ApplyGCode(int code);
  void Operate(const DataWord& word, int operation);
  Point TargetOf(const DataWord& word) const;
  void Draw(Point to, const DataWord& word);
  void Flash(Point at);
  void AddToContour(Point to, const DataWord& word);
  void CloseContour();
  Segment ArcTo(Point from, Point to, const DataWord& word) const;
  Point SingleQuadrantCentre(Point from, Point to, double i, double j) const;

  // Output
  void Emit(Shape shape, Polarity polarity, std::optional<Box> frame = std::nullopt);
  void AddFrame(const Box& box);
  double RegionFrameMargin(bool vertical) const;
  void EmitStroke(Point from, const Segment& segment, double width);
  void Place(const Aperture& aperture, Point at);
  PlaneTransform AperturePlacement() const;
  void CheckRange(const Box& box) const;

  // Numbers
  double Coordinate(const std::string& digits) const;
  double MillimetresPerUnit();
  const CoordinateFormat& Format();
  void Note(const std::string& text) { artwork_.notes.push_back({line_, text}); }
  [[noreturn]] void Fail(const std::string& why) const { throw GerberError(fileName_, line_, why); }
  [[noreturn]] void FailUndefinedAperture() const;

  std::string fileName_;
  int line_ = 0;
  Artwork artwork_;
  GeometryBudget budget_;
  size_t exposureWorkLeft_;  // the sweep of macros with exposure off, for the whole file
  std::vector<Sink> sinks_;
  ImageParameters image_;

  std::optional<CoordinateFormat> format_;
  std::optional<double> mmPerUnit_;
  bool incremental_ = false;  // G91 of old files
  std::unordered_map<int, Aperture> apertures_;
  // Why each definition that could not be read was left out, said when the aperture is used.
  std::unordered_map<int, std::string> unreadable_;
  std::map<std::string, ApertureMacro> macros_;
  std::optional<int> aperture_;

  Point point_;
  Interpolation interpolation_ = kLinear;
  bool multiQuadrant_ = false;
  std::optional<int> lastOperation_;
  bool inRegion_ = false;
  std::optional<Path> contour_;

  Polarity polarity_ = Polarity::Dark;
  bool mirrorX_ = false, mirrorY_ = false;
  double rotation_ = 0;
  double scale_ = 1;
  bool ended_ = false;
  bool notedArcAperture_ = false;
};

// ---- numbers -------------------------------------------------------------------------------

double GerberInterpreter::MillimetresPerUnit() {
  if (!mmPerUnit_) {
    mmPerUnit_ = kMillimetresPerInch;
    Note("文件没有说明单位（MO 或 G70/G71），按英寸读取");
  }
  return *mmPerUnit_;
}

const CoordinateFormat& GerberInterpreter::Format() {
  if (!format_) {
    format_ = CoordinateFormat{};
    Note("文件没有说明坐标格式（FS），按省略前导零、绝对坐标、整数 2 位小数 4 位读取");
  }
  return *format_;
}

double GerberInterpreter::Coordinate(const std::string& digits) const {
  const double mm = format_->Value(digits) * *mmPerUnit_;
  if (!(std::fabs(mm) <= kMaxCoordinateMm)) Fail("坐标超出 ±10 米：" + digits);
  return mm;
}

double ParseDecimal(std::string_view text) {
  const std::string number(text);
  bool digits = false;
  for (size_t k = 0; k < number.size(); ++k) {
    const char c = number[k];
    const bool sign = (c == '-' || c == '+') && k == 0;
    if (std::isdigit(static_cast<unsigned char>(c))) digits = true;
    else if (c != '.' && !sign) throw GerberFault("数值无法识别：" + number.substr(0, 30));
  }
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  if (!digits || end != number.c_str() + number.size() || !std::isfinite(value)) {
    throw GerberFault("数值无法识别：" + number.substr(0, 30));
  }
  return value;
}

// ---- the whole file --------------------------------------------------------------------------

Artwork GerberInterpreter::Read(std::string_view bytes, const std::stop_token& stop) {
  // Room for a shape and a centre line a command (each ends in '*'), up to a bound: the
  // lists of a large file are not copied over and over as they double, nor their pages
  // faulted in twice. Room not used is never touched.
  const size_t commands = std::min<size_t>(std::count(bytes.begin(), bytes.end(), '*'), kListsReservedAtMost);
  sinks_.front().shapes.reserve(commands);
  sinks_.front().strokes.reserve(commands);
  GerberScanner scanner(bytes);
  GerberCommand command;
  for (unsigned count = 0;; ++count) {
    if (count % kStatementsBetweenStopLooks == 0) StopIfAsked(stop);
    try {
      if (!scanner.Next(command)) break;
    } catch (const GerberFault& fault) {
      line_ = scanner.Line();
      Fail(fault.Message());
    }
    line_ = command.line;
    try {
      Interpret(command);
    } catch (const GerberFault& fault) {
      Fail(fault.Message());
    }
    if (ended_) break;
  }
  try {
    Finish();
  } catch (const GerberFault& fault) {
    Fail(fault.Message());
  }
  return std::move(artwork_);
}

void GerberInterpreter::Finish() {
  if (contour_) {
    Note("区域（G36）没有以 G37 结束");
    CloseContour();
  }
  while (sinks_.size() > 1) {
    if (sinks_.back().kind == Sink::Kind::Block) {
      Note("块光圈（AB）没有结束，已忽略");
      sinks_.pop_back();
    } else {
      OpenOrCloseRepeat("");
    }
  }
  artwork_.shapes = std::move(sinks_.back().shapes);
  artwork_.strokes = std::move(sinks_.back().strokes);
  artwork_.frame.Add(sinks_.back().frame);
  if (image_.LeavesAsIs()) {
    artwork_.extent.Add(sinks_.back().darkExtent);
  } else {
    image_.Apply(artwork_);
    for (const Shape& s : artwork_.shapes) {
      if (s.polarity == Polarity::Dark) artwork_.extent.Add(ShapeBox(s));
    }
  }
  for (const Stroke& s : artwork_.strokes) artwork_.extent.Add(PathBox(s.path));
}

void GerberInterpreter::Interpret(const GerberCommand& command) {
  switch (command.kind) {
    case GerberCommand::Kind::Data: InterpretData(command.text); break;
    case GerberCommand::Kind::Extended: InterpretExtended(command.text); break;
    case GerberCommand::Kind::Macro: DefineMacro(command); break;
  }
}

// ---- extended commands ---------------------------------------------------------------------

void GerberInterpreter::InterpretExtended(const std::string& text) {
  const std::string_view code = std::string_view(text).substr(0, 2);
  const std::string_view body = std::string_view(text).substr(std::min<size_t>(2, text.size()));
  if (code == "FS") SetFormat(body);
  else if (code == "MO") {
    if (body != "MM" && body != "IN") Fail("单位（MO）应为 MM 或 IN");
    SetUnits(body == "MM");
  } else if (code == "AD") DefineAperture(body);
  else if (code == "SR") OpenOrCloseRepeat(body);
  else if (code == "AB") OpenOrCloseBlock(body);
  else if (code == "LP") {
    if (body != "D" && body != "C") Fail("极性（LP）应为 D 或 C");
    polarity_ = body == "D" ? Polarity::Dark : Polarity::Clear;
  } else if (code == "LM") SetMirroring(body);
  else if (code == "LR") rotation_ = ParseDecimal(body);
  else if (code == "LS") {
    scale_ = ParseDecimal(body);
    if (!(scale_ > 0 && scale_ <= kMaxCoordinateMm)) Fail("缩放（LS）应为正数");
  } else if (code == "TF" || code == "TA" || code == "TO" || code == "TD" || code == "IN" || code == "LN" ||
             code == "G0" || code == "G4") {
    // Attributes, names and comments say what things are, not how they look.
  } else if (code == "IP" || code == "MI" || code == "SF" || code == "OF" || code == "IR" || code == "AS") {
    image_.Read(text, mmPerUnit_.value_or(kMillimetresPerInch), line_, artwork_.notes);
  } else if (code.size() == 2 && std::isupper(static_cast<unsigned char>(code[0])) &&
             std::isupper(static_cast<unsigned char>(code[1]))) {
    Note("不认识的命令 %" + std::string(code) + "，已忽略");
  } else {
    // A stray word inside a '%' block: what it meant cannot be known, the rest still can.
    Note("无法识别的命令 %" + text.substr(0, 30) + "，已忽略");
  }
}

void GerberInterpreter::SetUnits(bool millimetres) {
  mmPerUnit_ = millimetres ? 1.0 : kMillimetresPerInch;
}

void GerberInterpreter::SetFormat(std::string_view body) { format_ = ParseFormatSpecification(body); }

void GerberInterpreter::SetMirroring(std::string_view body) {
  if (body != "N" && body != "X" && body != "Y" && body != "XY") Fail("镜像（LM）应为 N、X、Y 或 XY");
  mirrorX_ = body == "X" || body == "XY";
  mirrorY_ = body == "Y" || body == "XY";
}

void GerberInterpreter::DefineMacro(const GerberCommand& command) {
  ApertureMacro macro;
  macro.name = command.text.substr(2);
  if (macro.name.empty()) Fail("宏（AM）没有名字");
  macro.statements = command.statements;
  macros_[macro.name] = std::move(macro);
}

std::vector<double> ApertureParameters(std::string_view text) {
  std::vector<double> values;
  if (text.empty()) return values;
  size_t begin = 0;
  for (;;) {
    const size_t x = text.find_first_of("Xx", begin);
    const std::string_view field = text.substr(begin, x == std::string_view::npos ? x : x - begin);
    // Some old files end the list with a stray 'X'.
    if (!(field.empty() && x == std::string_view::npos)) values.push_back(ParseDecimal(field));
    if (x == std::string_view::npos) return values;
    begin = x + 1;
  }
}

void GerberInterpreter::DefineAperture(std::string_view body) {
  if (body.empty() || body[0] != 'D') Fail("光圈定义（AD）缺少 D 编号");
  size_t at = 1;
  long number = 0;
  while (at < body.size() && std::isdigit(static_cast<unsigned char>(body[at])) && number <= kMaxApertureNumber) {
    number = number * 10 + (body[at++] - '0');
  }
  if (at == 1 || number < kFirstApertureNumber || number > kMaxApertureNumber) Fail("光圈编号无效");
  const size_t comma = body.find(',', at);
  const std::string name(body.substr(at, comma == std::string_view::npos ? comma : comma - at));
  std::vector<double> parameters;
  try {
    parameters = ApertureParameters(comma == std::string_view::npos ? std::string_view() : body.substr(comma + 1));
  } catch (const GerberFault& fault) {
    // Old files carry definitions they never use; one that is used is found missing then.
    Note("光圈 D" + std::to_string(number) + " 的定义无法读取，已忽略（" + fault.Message() + "）");
    unreadable_[static_cast<int>(number)] = "第 " + std::to_string(line_) + " 行的定义无法读取：" + fault.Message();
    return;
  }
  const double unit = MillimetresPerUnit();
  Aperture aperture;
  if (name.size() == 1 && std::string_view("CROP").find(name[0]) != std::string_view::npos) {
    std::vector<double> sizes = parameters;
    for (size_t k = 0; k < sizes.size(); ++k) {
      const bool count = name[0] == 'P' && (k == 1 || k == 2);  // vertices, rotation
      if (!count) sizes[k] *= unit;
      if (!(std::fabs(sizes[k]) <= kMaxCoordinateMm)) Fail("光圈尺寸超出 ±10 米");
    }
    aperture = StandardAperture(name[0], sizes);
  } else {
    const auto macro = macros_.find(name);
    if (macro == macros_.end()) Fail("光圈定义用到未定义的宏 " + name.substr(0, 40));
    aperture.kind = ApertureKind::Macro;
    aperture.shapes = InstantiateMacro(macro->second, parameters, budget_, &aperture.frame);
    if (!aperture.frame.empty) {
      aperture.frame = {aperture.frame.minX * unit, aperture.frame.minY * unit, aperture.frame.maxX * unit,
                        aperture.frame.maxY * unit, false};
      CheckRange(aperture.frame);
    }
    for (Shape& s : aperture.shapes) {
      PlaneTransform::Scale(unit).Apply(s);
      CheckRange(ShapeBox(s));
    }
    // Primitives with exposure off before the first one with it on take nothing away.
    const auto isDark = [](const Shape& s) { return s.polarity == Polarity::Dark; };
    aperture.shapes.erase(aperture.shapes.begin(), std::find_if(aperture.shapes.begin(), aperture.shapes.end(), isDark));
    const bool clears = !std::all_of(aperture.shapes.begin(), aperture.shapes.end(), isDark);
    if (clears) aperture.shapes = {ResolveExposure(aperture.shapes, exposureWorkLeft_)};
    const double first = parameters.empty() ? 0 : parameters[0] * unit;
    aperture.width = aperture.height = std::fabs(first);
  }
  for (const Shape& s : aperture.shapes) budget_.Charge(GeometryBytes(s));
  apertures_[static_cast<int>(number)] = std::move(aperture);
  unreadable_.erase(static_cast<int>(number));
}

void GerberInterpreter::OpenOrCloseRepeat(std::string_view body) {
  if (!sinks_.empty() && sinks_.back().kind == Sink::Kind::Repeat) {
    Sink done = std::move(sinks_.back());
    sinks_.pop_back();
    const size_t copies = static_cast<size_t>(done.repeatX * done.repeatY);
    budget_.Charge(GeometryBytes(done.shapes, done.strokes) + done.frames.size() * sizeof(Box), copies - 1);
    Sink& into = sinks_.back();
    for (long iy = 0; iy < done.repeatY; ++iy) {
      for (long ix = 0; ix < done.repeatX; ++ix) {
        const PlaneTransform shift = PlaneTransform::Shift({ix * done.stepX, iy * done.stepY});
        for (const Shape& s : done.shapes) {
          Shape copy = s;
          shift.Apply(copy);
          const Box box = into.kind == Sink::Kind::Image ? ShapeBox(copy) : Box{};
          into.AddShape(std::move(copy), box);
        }
        for (const Stroke& s : done.strokes) {
          into.strokes.push_back(s);
          shift.Apply(into.strokes.back().path);
        }
        for (const Box& b : done.frames) {
          into.AddFrame({b.minX + shift.tx, b.minY + shift.ty, b.maxX + shift.tx, b.maxY + shift.ty, false});
        }
      }
    }
  }
  if (body.empty()) return;
  Sink repeat;
  repeat.kind = Sink::Kind::Repeat;
  const auto field = [&](char letter, const char* fallback) -> std::string_view {
    const size_t at = body.find(letter);
    if (at == std::string_view::npos) return fallback;
    const size_t end = body.find_first_of("XYIJ", at + 1);
    return body.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
  };
  const double repeatX = ParseDecimal(field('X', "1")), repeatY = ParseDecimal(field('Y', "1"));
  const double unit = MillimetresPerUnit();
  repeat.stepX = ParseDecimal(field('I', "0")) * unit;
  repeat.stepY = ParseDecimal(field('J', "0")) * unit;
  if (repeatX < 1 || repeatY < 1 || repeatX > kMaxRepeats || repeatY > kMaxRepeats ||
      repeatX != std::floor(repeatX) || repeatY != std::floor(repeatY)) {
    Fail("重复次数（SR）应为 1 到 " + std::to_string(kMaxRepeats) + " 的整数");
  }
  repeat.repeatX = static_cast<long>(repeatX);
  repeat.repeatY = static_cast<long>(repeatY);
  if (!(std::fabs(repeat.stepX * repeatX) <= kMaxCoordinateMm && std::fabs(repeat.stepY * repeatY) <= kMaxCoordinateMm)) {
    Fail("重复（SR）超出 ±10 米");
  }
  sinks_.push_back(std::move(repeat));
}

void GerberInterpreter::OpenOrCloseBlock(std::string_view body) {
  if (body.empty()) {
    if (sinks_.back().kind != Sink::Kind::Block) Fail("没有打开的块光圈（AB）可结束");
    Sink done = std::move(sinks_.back());
    sinks_.pop_back();
    Aperture block;
    block.kind = ApertureKind::Block;
    block.shapes = std::move(done.shapes);
    block.strokes = std::move(done.strokes);
    for (const Box& b : done.frames) block.frame.Add(b);
    apertures_[done.blockNumber] = std::move(block);
    return;
  }
  if (body[0] != 'D') Fail("块光圈（AB）缺少 D 编号");
  long number = 0;
  for (size_t k = 1; k < body.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(body[k])) || number > kMaxApertureNumber) Fail("块光圈编号无效");
    number = number * 10 + (body[k] - '0');
  }
  if (number < kFirstApertureNumber || number > kMaxApertureNumber) Fail("块光圈编号无效");
  Sink block;
  block.kind = Sink::Kind::Block;
  block.blockNumber = static_cast<int>(number);
  sinks_.push_back(std::move(block));
}

// ---- data commands ---------------------------------------------------------------------------

DataWord GerberInterpreter::ParseDataWord(const std::string& text) const {
  DataWord word;
  size_t at = 0;
  const auto integer = [&]() -> int {
    const size_t begin = at;
    long value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - begin < 9) {
      value = value * 10 + (text[at++] - '0');
    }
    if (at == begin) Fail("无法识别的命令：" + text.substr(0, 30));
    return static_cast<int>(value);
  };
  const auto number = [&]() -> std::string {
    const size_t begin = at;
    while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '-' ||
                                text[at] == '+' || text[at] == '.')) {
      ++at;
    }
    if (at == begin) Fail("坐标缺少数字：" + text.substr(0, 30));
    return text.substr(begin, at - begin);
  };
  while (at < text.size()) {
    const char letter = text[at++];
    switch (letter) {
      case 'G': {
        const int code = integer();
        word.gCodes.push_back(code);
        if (code == 4) return word;  // a comment: the rest is free text
        break;
      }
      case 'D': word.dCode = integer(); break;
      case 'M': word.mCode = integer(); break;
      case 'N': integer(); break;  // sequence number
      case 'X': word.x = number(); break;
      case 'Y': word.y = number(); break;
      case 'I': word.i = number(); break;
      case 'J': word.j = number(); break;
      default: Fail("无法识别的命令：" + text.substr(0, 30));
    }
  }
  return word;
}

void GerberInterpreter::InterpretData(const std::string& text) {
  const DataWord word = ParseDataWord(text);
  for (const int g : word.gCodes) ApplyGCode(g);
  if (!word.gCodes.empty() && word.gCodes.front() == 4) return;
  if (word.HasCoordinates()) {
    MillimetresPerUnit();
    Format();
  }
  if (word.mCode && *word.mCode <= 2) {
    ended_ = *word.mCode == 2 || *word.mCode == 0;
    return;
  }
  std::optional<int> operation;
  if (word.dCode) {
    if (*word.dCode >= kFirstApertureNumber) {
      if (inRegion_) Fail("区域（G36）内不能选择光圈");
      aperture_ = *word.dCode;
    } else if (*word.dCode >= kDraw && *word.dCode <= kFlash) {
      operation = *word.dCode;
    } else {
      Fail("无法识别的 D 代码 D" + std::to_string(*word.dCode));
    }
  }
  // Old files leave out the operation when it is the one before.
  if (!operation && word.HasCoordinates() && !word.dCode) operation = lastOperation_;
  if (operation) {
    Operate(word, *operation);
    lastOperation_ = operation;
  } else if (word.HasCoordinates()) {
    point_ = TargetOf(word);
  }
}

void GerberInterpreter::ApplyGCode(int code) {
  switch (code) {
    case 1: case 10: case 11: case 12: interpolation_ = kLinear; break;
    case 2: interpolation_ = kClockwise; break;
    case 3: interpolation_ = kCounterClockwise; break;
    case 4: break;
    case 36:
      if (inRegion_) Fail("区域（G36）内又有 G36");
      inRegion_ = true;
      break;
    case 37:
      if (!inRegion_) Fail("G37 之前没有 G36");
      CloseContour();
      inRegion_ = false;
      break;
    case 54: case 55: break;  // select aperture / prepare flash: the D code says it
    case 70: SetUnits(false); break;
    case 71: SetUnits(true); break;
    case 74: multiQuadrant_ = false; break;
    case 75: multiQuadrant_ = true; break;
    case 90: incremental_ = false; break;
    case 91: incremental_ = true; break;
    default: Note("不认识的代码 G" + std::to_string(code) + "，已忽略"); break;
  }
}

Point GerberInterpreter::TargetOf(const DataWord& word) const {
  const bool relative = incremental_ || format_->incremental;
  Point to = point_;
  if (word.x) to.x = (relative ? point_.x : 0) + Coordinate(*word.x);
  if (word.y) to.y = (relative ? point_.y : 0) + Coordinate(*word.y);
  if (!(std::fabs(to.x) <= kMaxCoordinateMm && std::fabs(to.y) <= kMaxCoordinateMm)) Fail("坐标超出 ±10 米");
  return to;
}

void GerberInterpreter::Operate(const DataWord& word, int operation) {
  MillimetresPerUnit();
  Format();
  const Point to = TargetOf(word);
  switch (operation) {
    case kDraw:
      if (inRegion_) AddToContour(to, word);
      else Draw(to, word);
      break;
    case kMove:
      if (inRegion_) CloseContour();
      break;
    case kFlash:
      if (inRegion_) Fail("区域（G36）内不能闪光（D03）");
      Flash(to);
      break;
  }
  point_ = to;
}

Point GerberInterpreter::SingleQuadrantCentre(Point from, Point to, double i, double j) const {
  Point best{from.x + i, from.y + j};
  double bestMismatch = INFINITY;
  for (const double si : {1.0, -1.0}) {
    for (const double sj : {1.0, -1.0}) {
      const Point c{from.x + si * i, from.y + sj * j};
      const Segment arc{to, true, c, interpolation_ == kClockwise};
      if (std::fabs(ArcTurn(from, arc)) > std::numbers::pi / 2 + kQuadrantSlack) continue;
      const double mismatch = std::fabs(std::hypot(from.x - c.x, from.y - c.y) - std::hypot(to.x - c.x, to.y - c.y));
      if (mismatch < bestMismatch) {
        bestMismatch = mismatch;
        best = c;
      }
    }
  }
  return best;
}

Segment GerberInterpreter::ArcTo(Point from, Point to, const DataWord& word) const {
  const double i = word.i ? Coordinate(*word.i) : 0, j = word.j ? Coordinate(*word.j) : 0;
  Segment arc{to, true, {from.x + i, from.y + j}, interpolation_ == kClockwise};
  if (!multiQuadrant_) arc.centre = SingleQuadrantCentre(from, to, std::fabs(i), std::fabs(j));
  return arc;
}

void GerberInterpreter::Draw(Point to, const DataWord& word) {
  if (!aperture_) Fail("画线（D01）之前没有选择光圈");
  const auto found = apertures_.find(*aperture_);
  if (found == apertures_.end()) FailUndefinedAperture();
  const Aperture& aperture = found->second;
  const PlaneTransform placement = AperturePlacement();
  const double scale = std::sqrt(std::fabs(placement.a * placement.d - placement.b * placement.c));
  const double width = aperture.width * scale;
  if (interpolation_ == kLinear || (!multiQuadrant_ && to == point_)) {
    Shape swept = LineSweep(point_, to, aperture, placement);
    if (swept.Empty() && polarity_ == Polarity::Dark) {
      // A draw of a zero-size aperture paints nothing, yet gerbv frames its ends.
      Box ends;
      ends.Add(point_);
      ends.Add(to);
      AddFrame(ends);
    }
    Emit(std::move(swept), polarity_);
    EmitStroke(point_, Segment{to, false, {}, false}, width);
    return;
  }
  const Segment arc = ArcTo(point_, to, word);
  const bool standard = aperture.kind == ApertureKind::Rectangle || aperture.kind == ApertureKind::Polygon ||
                        aperture.kind == ApertureKind::Obround;
  if (standard) {
    Emit(ArcSweep(point_, arc, aperture, placement), polarity_);
  } else {
    if (aperture.kind != ApertureKind::Circle && !notedArcAperture_) {
      notedArcAperture_ = true;
      Note("圆弧用了宏或块光圈，按其第一个参数宽度的圆形光圈画");
    }
    Emit(ArcSweep(point_, arc, width), polarity_);
  }
  EmitStroke(point_, arc, width);
}

void GerberInterpreter::AddToContour(Point to, const DataWord& word) {
  if (!contour_) {
    contour_ = Path{};
    contour_->start = point_;
  }
  const bool arc = interpolation_ != kLinear && !(!multiQuadrant_ && to == point_);
  if (!arc && to == point_) return;
  const Segment segment = arc ? ArcTo(point_, to, word) : Segment{to, false, {}, false};
  budget_.Charge(sizeof(Segment));
  contour_->segments.push_back(segment);
}

void GerberInterpreter::CloseContour() {
  if (!contour_) return;
  Path path = std::move(*contour_);
  contour_.reset();
  if (path.segments.empty()) return;
  if (path.segments.back().to != path.start) path.segments.push_back(Segment{path.start, false, {}, false});
  Shape shape;
  shape.contours.push_back(std::move(path));
  shape.region = true;
  // gerbv widens a region's box by the selected aperture, which a region does not use.
  Box frame = ShapeBox(shape);
  const double marginX = RegionFrameMargin(false), marginY = RegionFrameMargin(true);
  frame = {frame.minX - marginX, frame.minY - marginY, frame.maxX + marginX, frame.maxY + marginY, false};
  Emit(std::move(shape), polarity_, frame);
}

double GerberInterpreter::RegionFrameMargin(bool vertical) const {
  if (!aperture_) return 0;
  const auto found = apertures_.find(*aperture_);
  if (found == apertures_.end()) return 0;
  const Aperture& a = found->second;
  if (a.kind == ApertureKind::Macro || a.kind == ApertureKind::Block || a.frame.empty) return 0;
  return vertical ? a.frame.maxY : a.frame.maxX;
}

void GerberInterpreter::FailUndefinedAperture() const {
  const auto unreadable = unreadable_.find(*aperture_);
  Fail("未定义的光圈 D" + std::to_string(*aperture_) +
       (unreadable == unreadable_.end() ? std::string() : "（" + unreadable->second + "）"));
}

void GerberInterpreter::Flash(Point at) {
  if (!aperture_) Fail("闪光（D03）之前没有选择光圈");
  const auto found = apertures_.find(*aperture_);
  if (found == apertures_.end()) FailUndefinedAperture();
  Place(found->second, at);
}

PlaneTransform GerberInterpreter::AperturePlacement() const {
  return PlaneTransform::Scale(scale_)
      .After(PlaneTransform::Rotation(rotation_))
      .After(PlaneTransform::Mirror(mirrorX_, mirrorY_));
}

void GerberInterpreter::Place(const Aperture& aperture, Point at) {
  const PlaneTransform placement = PlaneTransform::Shift(at).After(AperturePlacement());
  budget_.Charge(GeometryBytes(aperture.shapes, polarity_ == Polarity::Dark ? aperture.strokes : std::vector<Stroke>{}));
  Sink& sink = sinks_.back();
  if (polarity_ == Polarity::Dark && !aperture.frame.empty) {
    // gerbv leaves the aperture's rotation out of its box, and so does the frame.
    const double scale = scale_;
    const PlaneTransform frameTransform = PlaneTransform::Shift(at).After(PlaneTransform::Scale(scale));
    Box frame;
    frame.Add(frameTransform.Apply({aperture.frame.minX, aperture.frame.minY}));
    frame.Add(frameTransform.Apply({aperture.frame.maxX, aperture.frame.maxY}));
    AddFrame(frame);
  }
  for (const Shape& s : aperture.shapes) {
    Shape placed = s;
    placement.Apply(placed);
    placed.polarity = s.polarity == Polarity::Dark ? polarity_ : Opposite(polarity_);
    const Box box = ShapeBox(placed);
    CheckRange(box);
    sink.AddShape(std::move(placed), box);
  }
  if (polarity_ != Polarity::Dark) return;
  const double scale = std::sqrt(std::fabs(placement.a * placement.d - placement.b * placement.c));
  for (const Stroke& s : aperture.strokes) {
    sink.strokes.push_back(s);
    placement.Apply(sink.strokes.back().path);
    sink.strokes.back().width *= scale;
  }
}

// ---- output ----------------------------------------------------------------------------------

void GerberInterpreter::CheckRange(const Box& box) const {
  if (box.empty) return;
  if (!(std::fabs(box.minX) <= kMaxCoordinateMm && std::fabs(box.maxX) <= kMaxCoordinateMm &&
        std::fabs(box.minY) <= kMaxCoordinateMm && std::fabs(box.maxY) <= kMaxCoordinateMm)) {
    Fail("图形超出 ±10 米");
  }
}

void GerberInterpreter::AddFrame(const Box& box) {
  budget_.Charge(sizeof(Box));
  sinks_.back().AddFrame(box);
}

void GerberInterpreter::Emit(Shape shape, Polarity polarity, std::optional<Box> frame) {
  if (shape.Empty()) return;
  const Box box = ShapeBox(shape);  // once: an arc's box takes arc tangents and sines
  if (polarity == Polarity::Dark) AddFrame(frame ? *frame : box);
  shape.polarity = polarity;
  CheckRange(box);
  budget_.Charge(GeometryBytes(shape));
  sinks_.back().AddShape(std::move(shape), box);
}

void GerberInterpreter::EmitStroke(Point from, const Segment& segment, double width) {
  if (polarity_ != Polarity::Dark) return;
  std::vector<Stroke>& strokes = sinks_.back().strokes;
  // A draw that goes on from where the last one ended, with the same width, extends it.
  if (!strokes.empty() && strokes.back().width == width) {
    Path& last = strokes.back().path;
    const Point end = last.segments.empty() ? last.start : last.segments.back().to;
    if (end == from) {
      budget_.Charge(sizeof(Segment));
      last.segments.push_back(segment);
      return;
    }
  }
  Stroke stroke;
  stroke.width = width;
  stroke.path.start = from;
  stroke.path.segments.push_back(segment);
  budget_.Charge(GeometryBytes(stroke));
  strokes.push_back(std::move(stroke));
}

}  // namespace

Artwork ReadGerber(std::string_view bytes, const std::string& fileName, size_t geometryBudgetBytes,
                   const std::stop_token& stop) {
  return GerberInterpreter(fileName, geometryBudgetBytes).Read(bytes, stop);
}

}  // namespace artwork
