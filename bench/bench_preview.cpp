// The preview of a large board folder, as the windows refresh it: a folder of 300 files
// (Gerber films, drill files and the reports and logs a big Allegro or Xpedition output
// leaves beside them) recognised and planned for every layer code. Prints the time of the
// first preview and the median and slowest of the refreshes after it, when the files are
// in the system's cache, as they are while a user works in the window.
//
//   bench_preview [--files N] [--reps N] [FOLDER]   (without FOLDER, one is made in $TMPDIR)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/LayerPreview.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A Gerber film of about size bytes: a header, apertures and a long run of draws.
std::string GerberFilm(const std::string& layerName, size_t size) {
  std::string text = "G04 Layer: ETCH/" + layerName + "*\n%FSLAX25Y25*%\n%MOIN*%\n%ADD10C,0.0100*%\nD10*\n";
  for (unsigned i = 0; text.size() < size; ++i)
    text += "X" + std::to_string(10000 + i * 37 % 90000) + "Y" + std::to_string(20000 + i * 53 % 80000) +
            (i % 7 ? "D01*\n" : "D02*\n");
  return text + "M02*\n";
}

std::string DrillFile(size_t holes) {
  std::string text = ";LEADER: 12\n;HEADER:\n;CODE  : ASCII\n;FILE  : board-1-2.drl\n;T01 Holesize 1. = 12.0 "
                     "Tolerance = +2.0/-2.0 PLATED MILS Quantity = 40\nM48\nINCH,LZ\nT01C0.012\n%\nT01\n";
  for (size_t i = 0; i < holes; ++i) text += "X" + std::to_string(1000 + i * 13) + "Y" + std::to_string(2000 + i * 7) + "\n";
  return text + "M30\n";
}

std::string Report(size_t size) {
  std::string text;
  for (unsigned i = 0; text.size() < size; ++i) text += "Line " + std::to_string(i) + ": net checked, no error.\n";
  return text;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A folder like a big Allegro output: numbered films, mask, silk, paste, drills, and the rest reports.
void MakeFolder(const fs::path& folder, int files) {
  fs::create_directories(folder);
  int made = 0;
  const char* films[] = {"smc", "sms", "ssc", "sss", "spc", "sps", "fab1", "assy_top", "assy_bot", "outline"};
  for (int n = 1; n <= 12; ++n, ++made) Write(folder / ("lyr" + std::to_string(n) + ".art"), GerberFilm("L" + std::to_string(n), 150000));
  for (const char* film : films) Write(folder / (std::string(film) + ".art"), GerberFilm(film, 60000)), ++made;
  for (int n = 1; n <= 4; ++n, ++made) Write(folder / ("board-1-" + std::to_string(n) + ".drl"), DrillFile(3000));
  for (; made < files; ++made) Write(folder / ("report" + std::to_string(made) + (made % 3 ? ".log" : ".txt")), Report(20000));
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  int files = 300, reps = 30;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--files" && i + 1 < argc) files = std::atoi(argv[++i]);
    else if (a == "--reps" && i + 1 < argc) reps = std::atoi(argv[++i]);
    else folder = a;
  }
  const bool made = folder.empty();
  if (made) {
    folder = (fs::temp_directory_path() / "tavelo-bench-preview").string();
    fs::remove_all(folder);
    MakeFolder(folder, files);
  }
  TExecuteRequest request;
  request.folder = folder;
  request.ticked.fill(true);
  request.recognise = true;
  request.pack = true;
  request.contact.person = "bench";

  auto start = Clock::now();
  TLayerPreview preview = PreviewLayers(request);
  const double first = Milliseconds(Clock::now() - start);
  std::vector<double> times;
  for (int r = 0; r < reps; ++r) {
    start = Clock::now();
    preview = PreviewLayers(request);
    times.push_back(Milliseconds(Clock::now() - start));
  }
  std::sort(times.begin(), times.end());
  std::printf("preview of %zu files: first %.1f ms, then median %.1f ms, slowest %.1f ms of %d refreshes\n",
              preview.files.size(), first, times[times.size() / 2], times.back(), reps);
  if (made) fs::remove_all(folder);
  return 0;
}
