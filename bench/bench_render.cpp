// Drawing speed: one copper layer of a dense board at 300 dpi (the one-layer picture,
// coverage alone and as PNG), and both sides of a 4-layer board at 1000 pixels wide (the
// board pictures, alone and as PNG). The board is made here: 100 x 80 mm, a ground pour
// with clearances (clear polarity) on each outer layer, 1900 pads, 1200 tracks, mask
// openings, silk outlines, 700 holes. Prints the median and fastest of the repetitions.
//
//   bench_render [--reps N] [--gerber FILE] [--folder FOLDER]
//
// --folder also times both board pictures of a real board folder: as tavelo-cli --render
// makes them (recognition, reading every layer and drill file, drawing, PNG, once for each
// side), read once and both drawn as a window asks for them, and drawn from layers read
// once.
//
// --gerber writes the top copper layer as a Gerber file of the same geometry, so that
// other programs can be timed on it, e.g.
//   hyperfine 'gerbv -x png -D 300 -B 0 -o /tmp/g.png FILE'
//
//   bench_render --versus-gerbv FOLDER [--reps N] [--cli PATH] [--gerbv PATH] [--match TEXT]
//
// --versus-gerbv times, for every file under FOLDER (e.g. /usr/share/doc/gerbv/examples),
//   tavelo-cli --render X.png --layer NAME --dpi 300 FOLDER-HOLDING-IT
//   gerbv -x png -D 300 -B 0 --foreground=#000000FF --background=#FFFFFF -o G.png FILE
// as whole processes: the processor time (user + system) of each child from wait4, the
// fastest of N runs (5 unless --reps), the two run in turn so that both see the same load.
// It prints each file's times and ratio, the files either program refuses and why, and how
// many files reach 3 times gerbv's speed with the lowest ratios. --cli defaults to the
// tavelo-cli of this build; --match keeps only the files whose path holds TEXT.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "artwork/BoardPicture.h"
#include "artwork/BoardSides.h"
#include "bench/VersusGerbv.h"
#include "artwork/ExcellonReader.h"
#include "artwork/GerberReader.h"
#include "artwork/HoleOutline.h"
#include "artwork/LayerPicture.h"
#include "core/FolderPictures.h"
#include "core/FolderPixels.h"
#include "layers/Recognise.h"
#include "platform/FileStream.h"
#include "platform/Paths.h"

using namespace artwork;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kBoardWidth = 100, kBoardHeight = 80, kCornerRadius = 3;
constexpr double kClearance = 0.3, kMaskExpansion = 0.1;

struct Random {
  uint32_t state = 12345;
  double Next(double lo, double hi) {
    state = state * 1664525 + 1013904223;
    return lo + (hi - lo) * (state >> 8) / double(1 << 24);
  }
};

Path RectanglePath(Point c, double w, double h) {
  Path p;
  p.start = {c.x - w / 2, c.y - h / 2};
  for (Point to : {Point{c.x + w / 2, c.y - h / 2}, Point{c.x + w / 2, c.y + h / 2},
                   Point{c.x - w / 2, c.y + h / 2}, p.start}) {
    p.segments.push_back({to, false, {}, false});
  }
  return p;
}

// What a layer holds, as drawing commands: the same list becomes shapes and Gerber text.
struct Pad {
  Point at;
  double w, h;
  bool round;
};
struct Track {
  Point from, to;
  double width;
};
struct Side {
  std::vector<Pad> pads;
  std::vector<Track> tracks;
  std::vector<Track> silk;
};

Side MakeSide(Random& rnd) {
  Side s;
  // Rows of fine-pitch SMD pads, as under ICs.
  for (int chip = 0; chip < 30; ++chip) {
    const double x0 = rnd.Next(8, 80), y0 = rnd.Next(8, 70);
    for (int i = 0; i < 50; ++i) {
      s.pads.push_back({{x0 + (i % 25) * 0.65, y0 + (i / 25) * 5}, 0.35, 1.2, false});
    }
    for (const Point& c : {Point{x0 - 1, y0 - 1.5}, Point{x0 + 17, y0 + 6.5}}) {
      s.silk.push_back({c, {c.x, c.y == y0 - 1.5 ? y0 + 6.5 : y0 - 1.5}, 0.15});
    }
    s.silk.push_back({{x0 - 1, y0 - 1.5}, {x0 + 17, y0 - 1.5}, 0.15});
    s.silk.push_back({{x0 - 1, y0 + 6.5}, {x0 + 17, y0 + 6.5}, 0.15});
  }
  for (int i = 0; i < 400; ++i) s.pads.push_back({{rnd.Next(3, 97), rnd.Next(3, 77)}, 1.6, 1.6, true});
  for (int i = 0; i < 1200; ++i) {
    const Point a{rnd.Next(3, 97), rnd.Next(3, 77)};
    const bool across = i % 2;
    const double len = rnd.Next(2, 15);
    const Point b{std::min(97.0, a.x + (across ? len : len * 0.3)),
                  std::min(77.0, a.y + (across ? 0 : len))};
    s.tracks.push_back({a, b, 0.25});
  }
  return s;
}

Shape PadShape(const Pad& p, double grow, Polarity polarity) {
  if (p.round) return HoleOutline(Hole{p.at, p.w + 2 * grow, std::nullopt, std::nullopt}, polarity);
  return Shape{{RectanglePath(p.at, p.w + 2 * grow, p.h + 2 * grow)}, polarity};
}

Shape TrackShape(const Track& t, double grow, Polarity polarity) {
  return HoleOutline(Hole{t.from, t.width + 2 * grow, t.to, std::nullopt}, polarity);
}

Path RoundedBoardPath(double inset) {
  const double r = kCornerRadius - inset, x0 = inset, y0 = inset;
  const double x1 = kBoardWidth - inset, y1 = kBoardHeight - inset;
  Path p;
  p.start = {x0 + r, y0};
  auto line = [&](Point to) { p.segments.push_back({to, false, {}, false}); };
  auto arc = [&](Point to, Point c) { p.segments.push_back({to, true, c, false}); };
  line({x1 - r, y0});
  arc({x1, y0 + r}, {x1 - r, y0 + r});
  line({x1, y1 - r});
  arc({x1 - r, y1}, {x1 - r, y1 - r});
  line({x0 + r, y1});
  arc({x0, y1 - r}, {x0 + r, y1 - r});
  line({x0, y0 + r});
  arc({x0 + r, y0}, {x0 + r, y0 + r});
  return p;
}

Box BoardBox() {
  Box b;
  b.Add(Point{0, 0});
  b.Add(Point{kBoardWidth, kBoardHeight});
  return b;
}

// A pour over the board with a clearance around every pad and track, then the copper.
Artwork CopperOf(const Side& s) {
  Artwork a;
  a.shapes.push_back({{RoundedBoardPath(0.5)}, Polarity::Dark});
  for (const Pad& p : s.pads) a.shapes.push_back(PadShape(p, kClearance, Polarity::Clear));
  for (const Track& t : s.tracks) a.shapes.push_back(TrackShape(t, kClearance, Polarity::Clear));
  for (const Pad& p : s.pads) a.shapes.push_back(PadShape(p, 0, Polarity::Dark));
  for (const Track& t : s.tracks) a.shapes.push_back(TrackShape(t, 0, Polarity::Dark));
  a.extent = BoardBox();
  return a;
}

Artwork MaskOf(const Side& s) {
  Artwork a;
  for (const Pad& p : s.pads) a.shapes.push_back(PadShape(p, kMaskExpansion, Polarity::Dark));
  a.extent = BoardBox();
  return a;
}

Artwork SilkOf(const Side& s) {
  Artwork a;
  for (const Track& t : s.silk) a.shapes.push_back(TrackShape(t, 0, Polarity::Dark));
  a.extent = BoardBox();
  return a;
}

Artwork Outline() {
  Artwork a;
  const Path p = RoundedBoardPath(0);
  Point at = p.start;
  for (const Segment& s : p.segments) {
    a.strokes.push_back({Path{at, {s}}, 0.1});
    at = s.to;
  }
  a.extent = BoardBox();
  return a;
}

Artwork Drills(const Side& top, Random& rnd) {
  Artwork a;
  for (const Pad& p : top.pads) {
    if (p.round) a.holes.push_back({p.at, 0.8, std::nullopt, true});
  }
  for (int i = 0; i < 300; ++i) a.holes.push_back({{rnd.Next(3, 97), rnd.Next(3, 77)}, 0.3, std::nullopt, true});
  a.extent = BoardBox();
  return a;
}

// The top copper as Gerber (millimetres, 4.6): the pour as a region, clearances as clear
// flashes and draws, then the pads and tracks.
std::string GerberOf(const Side& s) {
  std::string g = "%FSLAX46Y46*%\n%MOMM*%\n";
  auto coord = [](double v) { return std::to_string(static_cast<long long>(v * 1e6 + (v < 0 ? -0.5 : 0.5))); };
  auto xy = [&](Point p) { return "X" + coord(p.x) + "Y" + coord(p.y); };
  char line[128];
  std::snprintf(line, sizeof line, "%%ADD10R,%.3fX%.3f*%%\n%%ADD11C,%.3f*%%\n%%ADD12C,%.3f*%%\n", 0.35 + 2 * kClearance,
                1.2 + 2 * kClearance, 1.6 + 2 * kClearance, 0.25 + 2 * kClearance);
  g += line;
  g += "%ADD20R,0.350X1.200*%\n%ADD21C,1.600*%\n%ADD22C,0.250*%\n";
  const Path pour = RoundedBoardPath(0.5);
  g += "G36*\n" + xy(pour.start) + "D02*\nG75*\n";
  Point at = pour.start;
  for (const Segment& seg : pour.segments) {
    if (seg.arc) {
      g += "G03*" + xy(seg.to) + "I" + coord(seg.centre.x - at.x) + "J" + coord(seg.centre.y - at.y) + "D01*\n";
    } else {
      g += "G01*" + xy(seg.to) + "D01*\n";
    }
    at = seg.to;
  }
  g += "G37*\n";
  for (const char* polarity : {"%LPC*%\n", "%LPD*%\n"}) {
    const bool clear = polarity[3] == 'C';
    g += polarity;
    g += clear ? "D10*\n" : "D20*\n";
    for (const Pad& p : s.pads) if (!p.round) g += xy(p.at) + "D03*\n";
    g += clear ? "D11*\n" : "D21*\n";
    for (const Pad& p : s.pads) if (p.round) g += xy(p.at) + "D03*\n";
    g += clear ? "D12*\n" : "D22*\n";
    for (const Track& t : s.tracks) g += xy(t.from) + "D02*\n" + xy(t.to) + "D01*\n";
  }
  return g + "M02*\n";
}

// The layers of a board folder, read once: the first Gerber file recognised for each layer
// the board picture draws, and every drill file.
struct FolderBoard {
  std::vector<Artwork> read;
  BoardLayers layers;
};

FolderBoard ReadFolderBoard(const std::string& folder) {
  using layers::FunctionKind;
  FolderBoard board;
  const std::vector<layers::RecognisedFile> files = layers::RecogniseFolder(folder);
  const FunctionKind kinds[] = {FunctionKind::Outline,  FunctionKind::TopCopper, FunctionKind::BottomCopper,
                                FunctionKind::TopMask,  FunctionKind::BottomMask, FunctionKind::TopSilk,
                                FunctionKind::BottomSilk};
  std::vector<std::pair<FunctionKind, size_t>> chosen;
  std::vector<size_t> drills;
  board.read.reserve(files.size());
  for (const layers::RecognisedFile& f : files) {
    const std::string path = platform::IncludeTrailingDelimiter(folder) + f.name;
    if (f.kind == layers::FileKind::Excellon) {
      drills.push_back(board.read.size());
      board.read.push_back(ReadExcellon(platform::ReadWholeFile(path), f.name));
      continue;
    }
    if (f.kind != layers::FileKind::Gerber) continue;
    for (FunctionKind kind : kinds) {
      const bool taken = std::any_of(chosen.begin(), chosen.end(), [&](const auto& c) { return c.first == kind; });
      if (f.function.kind != kind || taken) continue;
      chosen.push_back({kind, board.read.size()});
      board.read.push_back(ReadGerber(platform::ReadWholeFile(path), f.name));
    }
  }
  for (const auto& [kind, index] : chosen) {
    const Artwork* a = &board.read[index];
    switch (kind) {
      case FunctionKind::Outline: board.layers.outline = a; break;
      case FunctionKind::TopCopper: board.layers.topCopper = a; break;
      case FunctionKind::BottomCopper: board.layers.bottomCopper = a; break;
      case FunctionKind::TopMask: board.layers.topMask = a; break;
      case FunctionKind::BottomMask: board.layers.bottomMask = a; break;
      case FunctionKind::TopSilk: board.layers.topSilk = a; break;
      case FunctionKind::BottomSilk: board.layers.bottomSilk = a; break;
      default: break;
    }
  }
  for (size_t index : drills) board.layers.drills.push_back(&board.read[index]);
  return board;
}

// Wall time, and the processor time of the process (std::clock), which a busy machine
// shared with other work inflates far less.
template <class F>
void Time(const char* what, int reps, F&& run) {
  std::vector<double> wall, cpu;
  size_t result = 0;
  for (int i = 0; i < reps; ++i) {
    const auto start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    result = run();
    cpu.push_back(1000.0 * (std::clock() - cpuStart) / CLOCKS_PER_SEC);
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  std::printf("%-40s wall median %7.2f ms fastest %7.2f | cpu median %7.2f ms fastest %7.2f  (%zu)\n",
              what, wall[wall.size() / 2], wall[0], cpu[cpu.size() / 2], cpu[0], result);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && !std::strcmp(argv[1], "--versus-gerbv")) return RunVersusGerbv(argc - 2, argv + 2, TAVELO_CLI);
  int reps = 15;
  const char* gerberPath = nullptr;
  const char* folder = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) reps = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--gerber") && i + 1 < argc) gerberPath = argv[++i];
    else if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) folder = argv[++i];
    else {
      std::fprintf(stderr, "usage: bench_render [--reps N] [--gerber FILE] [--folder FOLDER]\n"
                 "       bench_render --versus-gerbv FOLDER [--reps N] [--cli PATH] [--gerbv PATH] [--match TEXT]\n");
      return 2;
    }
  }
  Random rnd;
  const Side top = MakeSide(rnd), bottom = MakeSide(rnd);
  const Artwork topCopper = CopperOf(top), bottomCopper = CopperOf(bottom);
  const Artwork topMask = MaskOf(top), bottomMask = MaskOf(bottom);
  const Artwork topSilk = SilkOf(top), bottomSilk = SilkOf(bottom);
  const Artwork outline = Outline(), drills = Drills(top, rnd);
  if (gerberPath) {
    std::ofstream(gerberPath, std::ios::binary) << GerberOf(top);
    std::printf("wrote %s\n", gerberPath);
  }
  BoardLayers layers;
  layers.outline = &outline;
  layers.topCopper = &topCopper;
  layers.bottomCopper = &bottomCopper;
  layers.topMask = &topMask;
  layers.bottomMask = &bottomMask;
  layers.topSilk = &topSilk;
  layers.bottomSilk = &bottomSilk;
  layers.drills = {&drills};
  std::printf("top copper: %zu shapes; %d repetitions; results in (): pixels or bytes\n",
              topCopper.shapes.size(), reps);

  Time("one layer, 300 dpi, coverage", reps, [&] {
    return RenderLayer(topCopper, 300).Pixels().size();
  });
  Time("one layer, 300 dpi, PNG", reps, [&] { return RenderLayerPng(topCopper, 300).size(); });
  Time("board top + bottom, 1000 px, pictures", reps, [&] {
    return DrawBoard(layers, BoardSide::Top, 1000).rgb.size() +
           DrawBoard(layers, BoardSide::Bottom, 1000).rgb.size();
  });
  Time("board both sides at once, 1000 px", reps, [&] {
    const BoardSidePictures both = DrawBothSides(layers, 1000);
    return both.top.rgb.size() + both.bottom.rgb.size();
  });
  Time("board top + bottom, 1000 px, PNG", reps, [&] {
    return RenderBoardPng(layers, BoardSide::Top, 1000).size() +
           RenderBoardPng(layers, BoardSide::Bottom, 1000).size();
  });
  if (folder) {
    Time("folder: read, top + bottom, 1000 px, PNG", reps, [&] {
      return FolderBoardPng(folder, BoardSide::Top, 1000).size() +
             FolderBoardPng(folder, BoardSide::Bottom, 1000).size();
    });
    Time("folder: read, both sides, as a window", reps, [&] {
      const TBoardSides sides =
          DrawBoardSides(PickFolderLayerFiles(folder, layers::RecogniseFolder(folder)), {1000, 1'000'000});
      return sides.top.rgb.size() + sides.bottom.rgb.size();
    });
    Time("folder: read once", reps, [&] { return ReadFolderBoard(folder).read.size(); });
    const FolderBoard board = ReadFolderBoard(folder);
    Time("folder: top + bottom, 1000 px, pictures", reps, [&] {
      return DrawBoard(board.layers, BoardSide::Top, 1000).rgb.size() +
             DrawBoard(board.layers, BoardSide::Bottom, 1000).rgb.size();
    });
    Time("folder: both sides at once, 1000 px", reps, [&] {
      const BoardSidePictures both = DrawBothSides(board.layers, 1000);
      return both.top.rgb.size() + both.bottom.rgb.size();
    });
  }
  return 0;
}
