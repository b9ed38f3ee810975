#include "artwork/ExcellonReader.h"

#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "artwork/DrawingStop.h"
#include "artwork/ExcellonError.h"
#include "artwork/ExcellonFormatScan.h"
#include "artwork/ExcellonStatement.h"
#include "artwork/ExcellonTools.h"
#include "artwork/GerberError.h"
#include "artwork/GerberReader.h"
#include "artwork/PathBounds.h"
#include "platform/Ascii.h"

namespace artwork {

namespace {

// An arc's two radii (to its start and to its end) may differ by this much, in millimetres,
// plus a thousandth of the radius: the rounding of the file's digits.
constexpr double kArcRadiusSlackMm = 0.01;
constexpr double kArcRadiusSlackRatio = 1e-3;
// No repeat a drill program writes is longer.
constexpr size_t kMaxRepeatDigits = 7;

enum class Motion { Rapid, Linear, Clockwise, CounterClockwise };

// The X, Y, I, J and A words of one statement, in millimetres, as written.
struct Coordinates {
  std::optional<double> x, y, i, j, a;
  bool Any() const { return x || y; }
};

void Require(bool ok, const std::string& reason) {
  if (!ok) throw ExcellonFault(reason);
}

Point Offset(Point p, double dx, double dy) { return Point{p.x + dx, p.y + dy}; }

// Reads the program statement by statement into holes and strokes.
class ExcellonProgram {
 public:
  ExcellonProgram(const ExcellonFormat& format, size_t budgetBytes) : format_(format), budget_(budgetBytes) {}

  void Comment(std::string_view comment) {
    if (comment.size() <= kMaxReadCommentChars) tools_.ReadComment(comment);
  }

  // False at the end of the program.
  bool Statement(std::string_view line, int lineNumber);

  Artwork Finish();

 private:
  bool HeaderStatement(const std::string& s);
  void Tool(const std::vector<Word>& words);
  void Repeat(const std::vector<Word>& words);
  bool Codes(const std::vector<Word>& words);
  void Slot(const std::vector<Word>& words, size_t g85);
  void Move(const Coordinates& c);
  Coordinates Read(const std::vector<Word>& words, size_t from, size_t to) const;
  Point Target(const Coordinates& c, Point from) const;
  void AddHole(Point at, std::optional<Point> slotEnd);
  void StartRoute();
  void AddSegment(const Coordinates& c, Point to);
  void EndRoute();
  double ToolDiameter();

  ExcellonFormat format_;
  GeometryBudget budget_;
  ExcellonTools tools_;
  Artwork artwork_;
  int lineNumber_ = 0;
  std::string statement_;  // the statement being read, for messages
  bool incremental_ = false;
  bool routing_ = false;  // after G00 until G05
  bool toolDown_ = false;
  Motion motion_ = Motion::Linear;
  Point at_, origin_;
  int tool_ = 0;
  std::optional<Stroke> route_;
  std::set<int> unsizedToolsNoted_;
};

bool ExcellonProgram::Statement(std::string_view line, int lineNumber) {
  lineNumber_ = lineNumber;
  CheckStatementBytes(line);
  const std::string s = platform::AsciiUppered(line);
  statement_ = s;
  if (HeaderStatement(s)) return true;
  // Header directives ("FMAT,2", "ICI,ON", "TCST,OFF", "M47,text") carry a comma and say
  // nothing about the holes.
  if (s.find(',') != std::string::npos) return true;
  if (std::string_view("XYTGMR").find(s[0]) == std::string_view::npos) return true;
  const std::vector<Word> words = StatementWords(s);
  if (s[0] == 'T') {
    Tool(words);
    return true;
  }
  if (s[0] == 'R') {
    Repeat(words);
    return true;
  }
  return Codes(words);
}

bool ExcellonProgram::HeaderStatement(const std::string& s) {
  if (s == "M48" || s == "%" || s == "M95") return true;
  if (s.starts_with("METRIC") || s == "M71") {
    format_.unit = ExcellonUnit::Millimetre;
    return true;
  }
  if (s.starts_with("INCH") || s == "M72") {
    format_.unit = ExcellonUnit::Inch;
    return true;
  }
  if (s == "ICI" || s == "ICI,ON" || s == "ICI,OFF") {
    incremental_ = s != "ICI,OFF";
    return true;
  }
  Require(!s.starts_with("M25") && !s.starts_with("M97") && !s.starts_with("M98"),
          "不支持图案重复（M25…M02）或钻出文字（M97/M98）：" + s.substr(0, 3));
  return false;
}

// "T01" selects a tool; "T01C0.8" (with any feed and speed words) defines one, and in the
// program's body also selects it.
void ExcellonProgram::Tool(const std::vector<Word>& words) {
  const std::string_view digits = words[0].number;
  Require(!digits.empty() && digits.size() <= 6 && digits.find_first_not_of("0123456789") == std::string_view::npos,
          "刀具号无法识别：T" + std::string(digits));
  const int number = std::stoi(std::string(digits));
  Require(number <= kMaxToolNumber, "刀具号过大：T" + std::string(digits));
  // A size is a number in the file's unit, with or without a point, as a coordinate is.
  std::optional<double> diameter;
  for (size_t i = 1; i < words.size(); ++i) {
    if (words[i].letter == 'C') diameter = std::fabs(format_.Millimetres(words[i].number));
  }
  Require(!diameter || *diameter <= kMaxCoordinateMm, "刀具直径超出范围");
  // T0 is no tool (it unloads the spindle), unless the file gives it a size: some CAD
  // systems number their first tool 0 and drill with it.
  if (number != 0 || diameter) tools_.Define(number, diameter);
  EndRoute();
  tool_ = number;
}

// "R<n>X..Y..": the last hole again n times, each moved by X and Y from the one before.
void ExcellonProgram::Repeat(const std::vector<Word>& words) {
  const std::string_view digits = words[0].number;
  Require(!digits.empty() && digits.size() <= kMaxRepeatDigits &&
              digits.find_first_not_of("0123456789") == std::string_view::npos,
          "重复次数无法识别：R" + std::string(digits));
  Require(!artwork_.holes.empty(), "重复（R）之前没有孔");
  const size_t copies = std::stoul(std::string(digits));
  const Coordinates step = Read(words, 1, words.size());
  budget_.Charge(sizeof(Hole), copies);
  const double dx = step.x.value_or(0), dy = step.y.value_or(0);
  for (size_t n = 0; n < copies; ++n) {
    Hole hole = artwork_.holes.back();
    hole.at = Offset(hole.at, dx, dy);
    if (hole.slotEnd) hole.slotEnd = Offset(*hole.slotEnd, dx, dy);
    Require(std::fabs(hole.at.x) <= kMaxCoordinateMm && std::fabs(hole.at.y) <= kMaxCoordinateMm, "坐标超出范围");
    artwork_.holes.push_back(hole);
  }
  at_ = artwork_.holes.back().at;
}

// A statement of G and M codes and coordinates: the codes set the mode, then the
// coordinates drill, move or cut. False at the end of the program.
bool ExcellonProgram::Codes(const std::vector<Word>& words) {
  // Feed, speed, sequence and depth words are of no use here; any other letter is no
  // statement of a drill program.
  for (const Word& w : words) {
    Require(std::string_view("GMXYIJAFSNZ").find(w.letter) != std::string_view::npos, "无法识别的语句：" + statement_);
  }
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].letter == 'G' && words[i].number == "85") {
      Slot(words, i);
      return true;
    }
  }
  bool zeroSet = false;
  for (const Word& w : words) {
    if (w.letter != 'G') continue;
    const std::string_view g = w.number;
    if (g == "00" || g == "0") {
      EndRoute();
      routing_ = true;
      motion_ = Motion::Rapid;
    } else if (g == "01" || g == "1" || g == "02" || g == "2" || g == "03" || g == "3") {
      routing_ = true;
      motion_ = g.back() == '1' ? Motion::Linear : g.back() == '2' ? Motion::Clockwise : Motion::CounterClockwise;
    } else if (g == "05" || g == "5" || g == "81") {
      EndRoute();
      routing_ = false;
    } else if (g == "90") {
      incremental_ = false;
    } else if (g == "91") {
      incremental_ = true;
    } else if (g == "93") {
      zeroSet = true;
    } else {
      Require(g != "32" && g != "33" && g != "34" && g != "35" && g != "84" && g != "87",
              "不支持的命令 G" + std::string(g));
    }
  }
  const Coordinates c = Read(words, 0, words.size());
  if (zeroSet) {
    origin_ = Point{c.x.value_or(0), c.y.value_or(0)};
  } else if (c.Any()) {
    if (routing_) Move(c);
    else AddHole(Target(c, at_), std::nullopt);
  }
  for (const Word& w : words) {
    if (w.letter != 'M') continue;
    const std::string_view m = w.number;
    if (m == "15") StartRoute();
    else if (m == "16" || m == "17") EndRoute();
    else if (m == "30" || m == "00" || m == "02") return false;
  }
  return true;
}

// "X..Y..G85X..Y..": a slot from the first point to the second.
void ExcellonProgram::Slot(const std::vector<Word>& words, size_t g85) {
  EndRoute();
  const Point start = Target(Read(words, 0, g85), at_);
  const Point end = Target(Read(words, g85 + 1, words.size()), start);
  AddHole(start, end);
  at_ = end;
}

// A move in a route: with the tool down it cuts, otherwise it only goes there.
void ExcellonProgram::Move(const Coordinates& c) {
  const Point to = Target(c, at_);
  if (toolDown_ && motion_ != Motion::Rapid) AddSegment(c, to);
  at_ = to;
}

Coordinates ExcellonProgram::Read(const std::vector<Word>& words, size_t from, size_t to) const {
  Coordinates c;
  for (size_t i = from; i < to; ++i) {
    const Word& w = words[i];
    std::optional<double>* slot = w.letter == 'X' ? &c.x : w.letter == 'Y' ? &c.y : w.letter == 'I' ? &c.i
                                 : w.letter == 'J' ? &c.j : w.letter == 'A' ? &c.a : nullptr;
    if (slot == nullptr) continue;
    const double value = format_.Millimetres(w.number);
    Require(std::fabs(value) <= kMaxCoordinateMm, "坐标超出范围：" + std::string(1, w.letter) + std::string(w.number));
    *slot = value;
  }
  return c;
}

// Where the coordinates lead from `from`: an axis not written keeps its place.
Point ExcellonProgram::Target(const Coordinates& c, Point from) const {
  Point p = from;
  if (c.x) p.x = incremental_ ? from.x + *c.x : origin_.x + *c.x;
  if (c.y) p.y = incremental_ ? from.y + *c.y : origin_.y + *c.y;
  Require(std::fabs(p.x) <= kMaxCoordinateMm && std::fabs(p.y) <= kMaxCoordinateMm, "坐标超出范围");
  return p;
}

double ExcellonProgram::ToolDiameter() {
  const ExcellonTool tool = tools_.Get(tool_);
  if (!tool.diameterMm && unsizedToolsNoted_.insert(tool_).second) {
    const std::string name = tool_ == 0 ? std::string("没有选刀具就钻孔") : "刀具 T" + std::to_string(tool_) + " 没有写明直径";
    artwork_.notes.push_back(ReadNote{lineNumber_, name + "，孔径按 0 计"});
  }
  return tool.diameterMm.value_or(0);
}

void ExcellonProgram::AddHole(Point at, std::optional<Point> slotEnd) {
  budget_.Charge(sizeof(Hole));
  artwork_.holes.push_back(Hole{at, ToolDiameter(), slotEnd, tools_.Get(tool_).plated});
  at_ = at;
}

void ExcellonProgram::StartRoute() {
  EndRoute();
  budget_.Charge(sizeof(Stroke) + kAllocationOverhead + sizeof(Hole));
  toolDown_ = true;
  routing_ = true;
  route_ = Stroke{Path{at_, {}}, ToolDiameter()};
}

void ExcellonProgram::AddSegment(const Coordinates& c, Point to) {
  budget_.Charge(sizeof(Segment));
  Segment s{to, false, {}, false};
  const Point from = route_->path.segments.empty() ? route_->path.start : route_->path.segments.back().to;
  if (motion_ == Motion::Clockwise || motion_ == Motion::CounterClockwise) {
    s.arc = true;
    s.clockwise = motion_ == Motion::Clockwise;
    if (c.a) {
      // The centre of the arc of radius A: on the side of the chord that makes the arc the
      // shorter one, left of the chord for a counter-clockwise arc.
      const double r = std::fabs(*c.a), dx = to.x - from.x, dy = to.y - from.y;
      const double half = std::hypot(dx, dy) / 2;
      Require(half > 0, "圆弧的起点与终点相同，半径（A）定不出圆心");
      Require(r + kArcRadiusSlackMm >= half, "圆弧半径（A）小于弦长的一半");
      const double h = std::sqrt(std::max(0.0, r * r - half * half)) * (s.clockwise ? -1 : 1);
      s.centre = Point{(from.x + to.x) / 2 - h * dy / (2 * half), (from.y + to.y) / 2 + h * dx / (2 * half)};
    } else {
      Require(c.i || c.j, "圆弧没有半径（A）也没有圆心（I/J）");
      s.centre = Offset(from, c.i.value_or(0), c.j.value_or(0));
      const double r0 = std::hypot(from.x - s.centre.x, from.y - s.centre.y);
      const double r1 = std::hypot(to.x - s.centre.x, to.y - s.centre.y);
      Require(std::fabs(r0 - r1) <= kArcRadiusSlackMm + kArcRadiusSlackRatio * r0, "圆弧的起点与终点不在同一个圆上");
    }
  }
  route_->path.segments.push_back(s);
}

// The route so far becomes a stroke of the tool's width and, for counting, a slot-like
// hole from its start to its end.
void ExcellonProgram::EndRoute() {
  toolDown_ = false;
  if (!route_) return;
  if (!route_->path.segments.empty()) {
    const Point end = route_->path.segments.back().to;
    artwork_.holes.push_back(Hole{route_->path.start, route_->width, end, tools_.Get(tool_).plated});
    artwork_.strokes.push_back(std::move(*route_));
  }
  route_.reset();
}

Artwork ExcellonProgram::Finish() {
  EndRoute();
  for (const Hole& h : artwork_.holes) {
    const double r = h.diameter / 2;
    for (const std::optional<Point>& p : {std::optional<Point>(h.at), h.slotEnd}) {
      if (!p) continue;
      artwork_.extent.Add(Point{p->x - r, p->y - r});
      artwork_.extent.Add(Point{p->x + r, p->y + r});
    }
  }
  for (const Stroke& s : artwork_.strokes) {
    const Box box = PathBox(s.path);
    const double r = s.width / 2;
    artwork_.extent.Add(Point{box.minX - r, box.minY - r});
    artwork_.extent.Add(Point{box.maxX + r, box.maxY + r});
  }
  return std::move(artwork_);
}

}  // namespace

Artwork ReadExcellon(std::string_view bytes, const std::string& fileName, size_t geometryBudgetBytes,
                     const std::stop_token& stop) {
  const ScannedFormat scanned = ScanExcellonFormat(bytes);
  ExcellonProgram program(scanned.format, geometryBudgetBytes);
  bool running = true;
  ForEachLine(bytes, [&](std::string_view line, int lineNumber) {
    if (static_cast<unsigned>(lineNumber) % kStatementsBetweenStopLooks == 1) StopIfAsked(stop);
    if (!running || line.empty()) return;
    try {
      if (line[0] == ';') program.Comment(line.substr(1));
      else running = program.Statement(line, lineNumber);
    } catch (const ExcellonFault& e) {
      throw ExcellonError(fileName, lineNumber, e.Message());
    } catch (const GerberFault& e) {
      throw ExcellonError(fileName, lineNumber, e.Message());
    }
  });
  Artwork artwork = program.Finish();
  if (scanned.firstScaledLine != 0) {
    const std::string note = InferenceNote(scanned.format);
    if (!note.empty()) artwork.notes.insert(artwork.notes.begin(), ReadNote{scanned.firstScaledLine, note});
  }
  return artwork;
}

}  // namespace artwork
