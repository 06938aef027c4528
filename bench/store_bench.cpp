// The saved-game store against what a player's machine does to it: a game killed while it
// saves (how often the next start finds no current file), an oversized import text and an
// oversized store file (how long they take and how much memory they cost before being refused).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "core/Crc32.h"
#include "core/Log.h"
#include "data/SaveTransfer.h"
#include "platform/FilePrefsStore.h"
#include "platform/Paths.h"

namespace {

std::string Folder(const char* what) {
  const std::string folder = platform::JoinPath(platform::TemporaryFolder(),
                                                "orvalith-store-bench-" + std::to_string(::getpid()) + "-" + what);
  platform::RemoveTree(folder);
  return folder;
}

long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  return -1;
}

// Runs `work` on what `prepare` made, in a child process; its seconds and its peak resident
// memory beyond what the child held before the work, in MiB.
template <class Prepare, class Work>
void InChild(benchmark::State& state, Prepare prepare, Work work) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return state.SkipWithError("no pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    auto prepared = prepare();
    // The peak so far is the preparation's: start counting from what is held now.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    work(prepared);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double grownMiB = static_cast<double>(StatusKiB("VmHWM") - before) / 1024.0;
    const double out[2] = {seconds, grownMiB};
    if (::write(pipeFds[1], out, sizeof out) != sizeof out) ::_exit(1);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  double in[2] = {0, 0};
  const bool got = ::read(pipeFds[0], in, sizeof in) == sizeof in;
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!got) return state.SkipWithError("the child reported nothing");
  state.counters["seconds"] = in[0];
  state.counters["peak_MiB_added"] = in[1];
}

// A game that saves both records every frame, as fast as it can, killed at a random moment;
// each time the next start looks for the current file before opening the store.
void BM_KillLoopFindsTheCurrentFile(benchmark::State& state) {
  const std::string folder = Folder("kill");
  const std::string current = platform::JoinPath(folder, platform::FilePrefsStore::DefaultFileName);
  std::mt19937 random(12345);
  int kills = 0;
  int missing = 0;
  int restoredFromPrevious = 0;
  for (auto _ : state) {
    for (int round = 0; round < state.range(0); ++round) {
      const bool hadOne = platform::PathExists(current) || platform::PathExists(platform::JoinPath(folder, "prefs.dat.prev"));
      const pid_t child = ::fork();
      if (child == 0) {
        core::SetLogEnabled(false);
        platform::FilePrefsStore store(folder);
        const int start = std::stoi(store.GetString("n").value_or("0"));
        for (int n = start + 1;; ++n) {
          store.SetString("n", std::to_string(n));
          store.SetString("m", std::string(20000 + n % 5000, static_cast<char>('a' + n % 26)));
          store.Commit();
        }
      }
      ::usleep(static_cast<useconds_t>(2000 + random() % 20000));
      ::kill(child, SIGKILL);
      int status = 0;
      ::waitpid(child, &status, 0);
      if (!hadOne) continue;  // the first round may die before its first write
      ++kills;
      if (!platform::PathExists(current)) ++missing;
      core::SetLogEnabled(false);
      platform::FilePrefsStore store(folder);
      if (store.LoadedFrom() == "previous") ++restoredFromPrevious;
    }
  }
  state.counters["kills"] = kills;
  state.counters["no_prefs_dat"] = missing;
  state.counters["started_from_prev"] = restoredFromPrevious;
  platform::RemoveTree(folder);
}
BENCHMARK(BM_KillLoopFindsTheCurrentFile)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// 400 MB of text offered to the import, as a clipboard or a command line could hand it over:
// a well-formed transfer text with a right checksum whose first record is 400 MB of Base64.
void BM_ImportOversizedText(benchmark::State& state) {
  for (auto _ : state) {
    InChild(
        state,
        [] {
          std::string body = std::string(SaveTransfer::Prefix) + std::string(400u << 20, 'A') + ":AAAA";
          char crc[16];
          std::snprintf(crc, sizeof crc, ":%08x", core::Crc32(body));
          return body + crc;
        },
        [](const std::string& text) {
          const SaveTransfer::Result result = SaveTransfer::Import(text);
          benchmark::DoNotOptimize(result.error.size());
        });
  }
}
BENCHMARK(BM_ImportOversizedText)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 1 GiB store file (a sparse one, so the disk holds nothing) opened as the game starts.
void BM_OpenOversizedStore(benchmark::State& state) {
  const std::string folder = Folder("big");
  platform::MakeFolders(folder);
  {
    const std::string file = platform::JoinPath(folder, platform::FilePrefsStore::DefaultFileName);
    std::ofstream out(file, std::ios::binary);
    out << "ORVALITH-PREFS 1\n1\n";
    out.close();
    platform::ResizeFile(file, int64_t{1} << 30);
  }
  for (auto _ : state) {
    InChild(state, [] { return 0; }, [&folder](int) {
      core::SetLogEnabled(false);
      platform::FilePrefsStore store(folder);
      benchmark::DoNotOptimize(store.LoadedFrom().size());
    });
  }
  platform::RemoveTree(folder);
}
BENCHMARK(BM_OpenOversizedStore)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
