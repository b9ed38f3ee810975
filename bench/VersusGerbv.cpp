#include "bench/VersusGerbv.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kDpi = "300";
constexpr double kGoal = 3.0;        // how many times gerbv's processor time ours must stay under
constexpr size_t kLowestShown = 8;   // ratios listed in the summary, lowest first
constexpr const char* kGerbvRefusal = "Could not read";  // gerbv exits 0 even when it refuses

// A folder under /tmp for the pictures and the children's error output, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/versus-gerbv-XXXXXX";
    if (!mkdtemp(name)) throw std::runtime_error("cannot make a scratch folder in /tmp");
    path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string operator/(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct ChildRun {
  int status = -1;     // exit status, or -1 when it did not exit normally
  double cpuMs = 0;    // user + system time of that child alone
};

// Starts argv[0] (searched in PATH) with standard output thrown away and standard error
// written to errPath, waits for it and takes its own rusage from wait4: no other child,
// nor this program, is counted.
ChildRun Spawn(const std::vector<std::string>& args, const std::string& errPath) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(failed));
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed for " + args[0]);
  auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) return line.substr(0, 160);
  }
  return "";
}

bool Contains(const std::string& path, const char* text) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str().find(text) != std::string::npos;
}

struct Options {
  std::string root, cli, gerbv = "gerbv", match;
  int reps = 5;
};

struct Timed {
  std::string name;
  double ours, gerbv;
  double Ratio() const { return gerbv / std::max(ours, 1e-3); }
};

class Sweep {
 public:
  explicit Sweep(const Options& o) : o_(o) {}

  void File(const fs::path& file) {
    const std::string name = fs::relative(file, o_.root).string();
    const std::vector<std::string> ours = {o_.cli, "--render", scratch_ / "ours.png", "--layer", file.filename().string(),
                                           "--dpi", kDpi, file.parent_path().string()};
    const std::vector<std::string> gerbv = {o_.gerbv, "-x", "png", "-D", kDpi, "-B", "0",
                                            "--foreground=#000000FF", "--background=#FFFFFF",
                                            "-o", scratch_ / "gerbv.png", file.string()};
    const std::string oursErr = scratch_ / "ours.err", gerbvErr = scratch_ / "gerbv.err";
    // Alternating the two keeps them under the same load from whatever else the machine runs.
    ChildRun a = Spawn(ours, oursErr), b = Spawn(gerbv, gerbvErr);
    std::string refused;
    if (a.status != 0) refused += "tavelo-cli exit " + std::to_string(a.status) + ": " + FirstLine(oursErr);
    if (Contains(gerbvErr, kGerbvRefusal)) refused += (refused.empty() ? "" : "; ") + std::string("gerbv refuses");
    if (!refused.empty()) {
      skipped_.push_back(name + ": " + refused);
      return;
    }
    Timed t{name, a.cpuMs, b.cpuMs};
    for (int i = 1; i < o_.reps; ++i) {
      t.ours = std::min(t.ours, Spawn(ours, oursErr).cpuMs);
      t.gerbv = std::min(t.gerbv, Spawn(gerbv, gerbvErr).cpuMs);
    }
    std::printf("%-52s %9.2f %9.2f %7.2f%s\n", name.c_str(), t.ours, t.gerbv, t.Ratio(),
                t.Ratio() < kGoal ? "  <" : "");
    std::fflush(stdout);
    timed_.push_back(t);
  }

  void Summary() {
    std::printf("\nskipped (%zu):\n", skipped_.size());
    for (const std::string& s : skipped_) std::printf("  %s\n", s.c_str());
    const size_t atGoal = std::count_if(timed_.begin(), timed_.end(), [](const Timed& t) { return t.Ratio() >= kGoal; });
    std::sort(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) { return a.Ratio() < b.Ratio(); });
    double ours = 0, gerbv = 0;
    for (const Timed& t : timed_) ours += t.ours, gerbv += t.gerbv;
    std::printf("\n%zu files drawn by both; %zu at >= %.0fx, %zu below; total %.1f ms ours, %.1f ms gerbv\n",
                timed_.size(), atGoal, kGoal, timed_.size() - atGoal, ours, gerbv);
    std::printf("lowest ratios:\n");
    for (size_t i = 0; i < std::min(kLowestShown, timed_.size()); ++i) {
      std::printf("  %5.2f  %s (%.2f vs %.2f ms)\n", timed_[i].Ratio(), timed_[i].name.c_str(), timed_[i].ours,
                  timed_[i].gerbv);
    }
  }

 private:
  const Options& o_;
  ScratchFolder scratch_;
  std::vector<Timed> timed_;
  std::vector<std::string> skipped_;
};

const char kUsage[] =
    "usage: bench_render --versus-gerbv FOLDER [--reps N] [--cli PATH] [--gerbv PATH] [--match TEXT]\n";

}  // namespace

int RunVersusGerbv(int argc, char** argv, const char* defaultCli) {
  Options o;
  o.cli = defaultCli;
  for (int i = 0; i < argc; ++i) {
    const bool value = i + 1 < argc;
    if (!std::strcmp(argv[i], "--reps") && value) o.reps = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--cli") && value) o.cli = argv[++i];
    else if (!std::strcmp(argv[i], "--gerbv") && value) o.gerbv = argv[++i];
    else if (!std::strcmp(argv[i], "--match") && value) o.match = argv[++i];
    else if (o.root.empty() && argv[i][0] != '-') o.root = argv[i];
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (o.root.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(o.root)) {
      const bool wanted = o.match.empty() || e.path().string().find(o.match) != std::string::npos;
      if (e.is_regular_file() && wanted) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::printf("%s, %d runs each, fastest run's processor time (user + system) of the whole process\n",
                o.cli.c_str(), o.reps);
    std::printf("%-52s %9s %9s %7s\n", "file", "ours ms", "gerbv ms", "ratio");
    Sweep sweep(o);
    for (const fs::path& f : files) sweep.File(f);
    sweep.Summary();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
