// orvalith_sim: plays the whole game headless with a strategy and records how it goes.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SimRun.h"
#include "Strategy.h"
#include "SvgChart.h"
#include "core/Log.h"
#include "front/GameBoot.h"
#include "platform/FilePrefsStore.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/PrefsFile.h"

namespace {

const char* const Usage =
    "usage: orvalith_sim [--hours H] [--taps-per-second N] [--strategy NAME] [--seed S]\n"
    "                    [--from-save FILE] [--save-to FILE] [--csv OUT.csv] [--chart OUT.svg]\n"
    "                    [--sample-seconds S] [--fps F] [--compare NAME,NAME,...] [--assets DIR]\n"
    "  Plays the game headless from a new player (or the store FILE), through taps and button\n"
    "  presses only, for H game hours (default 1) at N taps a second (default 5).\n"
    "  Strategies: tapper (taps, continues every hunt), greedy (buys the cheapest row it can\n"
    "  pay), balanced (best gain per gold, heroes as soon as possible, stones and crystals in\n"
    "  stock). Default balanced; seed 1.\n"
    "  --csv writes a sample every S game seconds (default 60); --chart draws stage and\n"
    "  log-gold over game time as SVG; --save-to writes the game's store at the end.\n"
    "  --compare runs the named strategies side by side, one process each, on one chart.\n"
    "  --fps sets the frames per game second (default 60).\n";

struct Options {
  sim::RunSetup run;
  std::string fromSave, saveTo, csv, chart;
  std::vector<std::string> compare;
  bool progress = true;
};

// strtod stops at the first character it cannot use, so the text counts as a number only if it
// stopped at the very end and moved at all: "1.5x" and an empty text both fail.
bool ParseNumber(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end && *end == '\0' && end != text;
}

// False has two meanings, told apart by error: an empty text means help was asked for, anything
// else is a message. main picks the output stream and the exit code by that.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      error.clear();
      return false;
    }
    // An option without a value must be handled above the check for a following argument, or it
    // would be refused when it stands last. Compare passes this one to its children.
    if (arg == "--no-progress") {
      o.progress = false;
      continue;
    }
    if (i + 1 >= argc) {
      error = "missing value after " + arg;
      return false;
    }
    const char* value = argv[++i];
    double number = 0;
    // On success the parsed value stays in number for the line that follows the call. A NaN fails
    // the comparison and is refused.
    auto needNumber = [&](double min) {
      if (ParseNumber(value, number) && number >= min) return true;
      error = arg + " wants a number of at least " + std::to_string(min) + ", not '" + value + "'";
      return false;
    };
    if (arg == "--hours") {
      if (!needNumber(0)) return false;
      o.run.hours = number;
    } else if (arg == "--taps-per-second") {
      if (!needNumber(0)) return false;
      o.run.tapsPerSecond = number;
    } else if (arg == "--seed") {
      if (!needNumber(0)) return false;
      // Read again from the text, because a double holds whole numbers exactly only up to 2^53 and
      // a 64-bit seed can be larger.
      o.run.seed = std::strtoull(value, nullptr, 10);
    } else if (arg == "--sample-seconds") {
      if (!needNumber(1.0 / 1000)) return false;
      o.run.sampleSeconds = number;
    } else if (arg == "--fps") {
      if (!needNumber(1)) return false;
      // Kept as a frame length: 60 becomes 1/60 s, and the minimum of 1 limits a frame to one game
      // second.
      o.run.frameSeconds = 1 / number;
    } else if (arg == "--strategy") {
      o.run.strategy = value;
    } else if (arg == "--from-save") {
      o.fromSave = value;
    } else if (arg == "--save-to") {
      o.saveTo = value;
    } else if (arg == "--csv") {
      o.csv = value;
    } else if (arg == "--chart") {
      o.chart = value;
    } else if (arg == "--assets") {
      o.run.assetDir = value;
    } else if (arg == "--compare") {
      std::stringstream names(value);
      for (std::string name; std::getline(names, name, ',');)
        if (!name.empty()) o.compare.push_back(name);
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  // Asks the factory itself, with throwaway settings, so a name is known exactly when Make can
  // build it. Checking here stops a bad name before a game boots or a process starts, and before
  // Compare builds file names from it.
  auto known = [](const std::string& name) { return sim::Strategy::Make(name, 1, 1) != nullptr; };
  for (const std::string& name : o.compare.empty() ? std::vector<std::string>{o.run.strategy} : o.compare)
    if (!known(name)) {
      error = "unknown strategy '" + name + "' (tapper, greedy, balanced)";
      return false;
    }
  return true;
}

std::string Clock(double seconds) {
  if (seconds < 0) return "not reached";
  // Adding a half rounds to the nearest second: 3661.6 becomes 3662 and prints as 1:01:02.
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

// Linux reports ru_maxrss in KiB, hence the division by 1024. It is a high-water mark that does
// not fall, so a later reading can only show growth.
double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Needs at least one sample, which Run has stored once the game has booted. A peakAfterHour of 0
// stands for no separate reading and leads to a single memory figure.
void PrintSummary(const Options& o, const sim::RunResult& r, double peakAfterHour) {
  const sim::Sample& last = r.samples.back();
  std::printf("strategy %s, seed %llu: %.2f game hours at %g taps/s\n", o.run.strategy.c_str(),
              static_cast<unsigned long long>(o.run.seed), last.seconds / 3600, o.run.tapsPerSecond);
  for (size_t m = 0; m < sim::Milestones.size(); ++m)
    std::printf("  stage %3d reached at %s\n", sim::Milestones[m], Clock(r.milestoneSeconds[m]).c_str());
  std::printf("  at the end: stage %d, gold %s, magic level %d, %d heroes, %llu taps, %llu shots\n", last.stage,
              last.gold.c_str(), last.levels[0], last.heroes, static_cast<unsigned long long>(last.taps),
              static_cast<unsigned long long>(last.shots));
  const double speed = r.wallSeconds > 0 ? last.seconds / r.wallSeconds : 0;
  std::printf("  speed: %.0fx real time (%.1f s of wall time)\n", speed, r.wallSeconds);
  if (peakAfterHour > 0)
    std::printf("  peak resident memory: %.1f MiB after the first game hour, %.1f MiB at the end\n", peakAfterHour,
                PeakResidentMiB());
  else
    std::printf("  peak resident memory: %.1f MiB\n", PeakResidentMiB());
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Rows of one run, each led by the strategy's name when `strategy` is set.
std::string CsvRows(const std::vector<sim::Sample>& samples, const std::string& strategy) {
  std::string text;
  for (const auto& s : samples) text += (strategy.empty() ? "" : strategy + ",") + s.CsvRow() + "\n";
  return text;
}

// Skips the header line without checking it, then wants at least one row. A bad row ends the
// reading with false and leaves the rows before it in samples.
bool ReadCsv(const std::string& path, std::vector<sim::Sample>& samples) {
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line)) return false;
  while (std::getline(in, line)) {
    sim::Sample s;
    if (!sim::Sample::ParseCsvRow(line, s)) return false;
    samples.push_back(s);
  }
  return !samples.empty();
}

std::string ChartTitle(const Options& o) {
  char text[96];
  std::snprintf(text, sizeof text, "Orvalith, %g game hours at %g taps/s, seed %llu", o.run.hours, o.run.tapsPerSecond,
                static_cast<unsigned long long>(o.run.seed));
  return text;
}

// One child process per strategy (the game's managers are process-wide), each writing its
// samples and summary into a scratch folder; then one chart and the summaries in order.
int Compare(const Options& o, char** argv) {
  const std::string scratch = platform::JoinPath(platform::TemporaryFolder(), "orvalith_sim." + std::to_string(getpid()));
  platform::MakeFolders(scratch);
  std::vector<pid_t> children;
  for (const std::string& name : o.compare) {
    const std::string csv = platform::JoinPath(scratch, name + ".csv");
    const std::string out = platform::JoinPath(scratch, name + ".txt");
    std::vector<std::string> args = {argv[0], "--strategy", name, "--csv", csv, "--no-progress",
                                     "--hours", std::to_string(o.run.hours), "--taps-per-second",
                                     std::to_string(o.run.tapsPerSecond), "--seed", std::to_string(o.run.seed),
                                     "--sample-seconds", std::to_string(o.run.sampleSeconds), "--fps",
                                     std::to_string(1 / o.run.frameSeconds)};
    if (!o.fromSave.empty()) args.insert(args.end(), {"--from-save", o.fromSave});
    if (!o.run.assetDir.empty()) args.insert(args.end(), {"--assets", o.run.assetDir});
    const pid_t pid = fork();
    if (pid == 0) {
      std::FILE* file = std::freopen(out.c_str(), "w", stdout);
      if (!file) _exit(3);
      std::vector<char*> raw;
      for (std::string& a : args) raw.push_back(a.data());
      raw.push_back(nullptr);
      execv("/proc/self/exe", raw.data());
      _exit(4);
    }
    if (pid < 0) {
      std::fprintf(stderr, "orvalith_sim: cannot start a run: %s\n", std::strerror(errno));
      return 1;
    }
    children.push_back(pid);
  }
  if (o.progress) std::fprintf(stderr, "orvalith_sim: %zu runs side by side...\n", children.size());
  bool ok = true;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::vector<sim::ChartSeries> series;
  std::string combined = "strategy," + sim::Sample::CsvHeader() + "\n";
  for (const std::string& name : o.compare) {
    std::ifstream summary(platform::JoinPath(scratch, name + ".txt"));
    std::cout << summary.rdbuf();
    sim::ChartSeries s{name, {}};
    if (!ReadCsv(platform::JoinPath(scratch, name + ".csv"), s.samples)) {
      std::fprintf(stderr, "orvalith_sim: the %s run left no record\n", name.c_str());
      ok = false;
      continue;
    }
    combined += CsvRows(s.samples, name);
    series.push_back(std::move(s));
  }
  platform::RemoveTree(scratch);
  if (!o.csv.empty() && !WriteFile(o.csv, combined)) {
    std::fprintf(stderr, "orvalith_sim: cannot write %s\n", o.csv.c_str());
    ok = false;
  }
  if (!o.chart.empty() && !WriteFile(o.chart, sim::DrawChart(series, ChartTitle(o)))) {
    std::fprintf(stderr, "orvalith_sim: cannot write %s\n", o.chart.c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!Parse(argc, argv, o, error)) {
    if (!error.empty()) std::fprintf(stderr, "orvalith_sim: %s\n", error.c_str());
    std::fputs(Usage, error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }
  if (o.run.assetDir.empty()) o.run.assetDir = DefaultAssetDir();
  if (!o.compare.empty()) return Compare(o, argv);

  if (!o.fromSave.empty()) {
    platform::PrefsFile::Read read = platform::PrefsFile::ReadFile(platform::FileSystem::Native(), o.fromSave);
    if (read.outcome != platform::PrefsFile::Read::Outcome::Good) {
      std::fprintf(stderr, "orvalith_sim: cannot read the store %s: %s\n", o.fromSave.c_str(),
                   read.outcome == platform::PrefsFile::Read::Outcome::Absent ? "there is no such file" : read.error.c_str());
      return 1;
    }
    o.run.store = std::move(read.values);
  }
  core::SetLogEnabled(false);
  // The game switches its debug log on at start-up; a run of hours keeps it quiet.
  core::SetLogSink([](core::LogLevel, std::string_view, void*) {});

  const bool bar = o.progress && isatty(STDERR_FILENO);
  double peakAfterHour = 0;
  sim::RunResult result = sim::Run(o.run, [&](double done) {
    if (peakAfterHour == 0 && done * o.run.hours >= 1) peakAfterHour = PeakResidentMiB();
    if (!bar) return;
    const int width = 40, filled = static_cast<int>(done * width);
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(width - filled), ' ').c_str(), static_cast<int>(done * 100));
  });
  if (bar) std::fprintf(stderr, "\r%60s\r", "");
  if (!result.error.empty()) {
    std::fprintf(stderr, "orvalith_sim: %s\n", result.error.c_str());
    return 1;
  }
  PrintSummary(o, result, o.run.hours > 1 ? peakAfterHour : 0);
  bool ok = true;
  if (!o.csv.empty() && !WriteFile(o.csv, sim::Sample::CsvHeader() + "\n" + CsvRows(result.samples, ""))) {
    std::fprintf(stderr, "orvalith_sim: cannot write %s\n", o.csv.c_str());
    ok = false;
  }
  if (!o.chart.empty() &&
      !WriteFile(o.chart, sim::DrawChart({{o.run.strategy, result.samples}}, ChartTitle(o)))) {
    std::fprintf(stderr, "orvalith_sim: cannot write %s\n", o.chart.c_str());
    ok = false;
  }
  if (!o.saveTo.empty()) {
    platform::FilePrefsStore::Options options;
    options.fileName = platform::FileNameOf(o.saveTo);
    const std::string folder = platform::ParentPath(o.saveTo);
    platform::FilePrefsStore store(folder.empty() ? "." : folder, options);
    store.ReplaceAll(result.store);
    store.Flush();
    if (store.Problem() != platform::SaveProblem::None) {
      std::fprintf(stderr, "orvalith_sim: cannot write the store %s: %s\n", o.saveTo.c_str(), store.ProblemDetail().c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
