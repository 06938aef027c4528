// The frame cost of the server layer: polling the HTTP client with 16 requests in flight on a
// loopback server (target under 20 us per frame), a whole engine frame with 16 request agents
// waiting on answers that trickle in, and the idle cost of the poll when nothing is asked.
// Frames are timed one by one (the server's own work between frames is not counted); the
// median and the 99th percentile are reported as counters, in microseconds.
// Then what one large thing costs from request to result, as the game runs it (frames of
// 1/60 s, the loopback server pumped between them): a 60 MB answer to a request agent, and
// asset packages (an archive of 500,000 empty entries; a large package of many entries),
// each reported as its longest frame, its peak resident growth and its longest log line.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/Behaviour.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "framework/AssetPackManager.h"
#include "framework/Config.h"
#include "framework/IWebResponse.h"
#include "framework/WWWAgent.h"
#include "platform/CurlHttpClient.h"
#include "platform/Services.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"
#include "support/TestResponse.h"

namespace {

constexpr int InFlight = 16;
using Clock = std::chrono::steady_clock;

class Host : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Host)
};

// Times `frame` per iteration; the work of `between` is left out.
template <class Frame, class Between>
void TimeFrames(benchmark::State& state, Frame frame, Between between) {
  std::vector<double> samples;
  samples.reserve(1 << 20);
  for (auto _ : state) {
    between();
    const auto start = Clock::now();
    frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (samples.size() < samples.capacity()) samples.push_back(seconds * 1e6);
  }
  std::sort(samples.begin(), samples.end());
  if (samples.empty()) return;
  state.counters["median_us"] = samples[samples.size() / 2];
  state.counters["p99_us"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

// 16 requests whose answers are held back: connected, sent, waiting.
struct HeldRequests {
  HeldRequests() {
    server.SetReply("/game.php", {.body = R"({"EC":0,"name":")" + std::string(1 << 20, 'x') + R"("})", .held = true});
    for (int i = 0; i < InFlight; ++i) transfers.push_back(http.Start(platform::HttpRequest::Get(server.Url("/game.php"))));
    ok = RunUntil([&] { return server.Requests().size() == InFlight; }, [&] { server.Pump(); http.Poll(); });
  }
  LoopbackHttpServer server;
  platform::CurlHttpClient http;
  std::vector<std::shared_ptr<platform::HttpTransfer>> transfers;
  bool ok = false;
};

void BM_PollSixteenRequestsInFlight(benchmark::State& state) {
  HeldRequests held;
  if (!held.ok) return state.SkipWithError("the loopback requests did not arrive");
  TimeFrames(state, [&] { held.http.Poll(); }, [] {});
  state.counters["in_flight"] = static_cast<double>(held.http.ActiveCount());
}
BENCHMARK(BM_PollSixteenRequestsInFlight)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole engine frame: the poll, then 16 agents checking their requests, whose answers come
// a few bytes at a time (one byte per request every 30 frames), so none ever times out.
void BM_FrameWithSixteenAgentsWaiting(benchmark::State& state) {
  LogCapture log;  // the agents' log lines stay off the console
  LoopbackHttpServer server;
  platform::CurlHttpClient http;
  const platform::Services saved = platform::GetServices();
  platform::GetServices().http = &http;
  {
    engine::Scene scene;
    backend::HeadlessRunner runner(scene);
    auto* host = scene.CreateObject("Host")->AddComponent<Host>();
    server.SetReply("/game.php", {.body = R"({"EC":0,"name":")" + std::string(1 << 20, 'x') + R"("})", .held = true});
    for (int i = 0; i < InFlight; ++i) {
      auto agent = std::make_shared<WWWAgent<TestResponse>>(1, nullptr, nullptr);
      host->StartRoutine(agent->Request(server.Url("/game.php"), "", nlohmann::json::object()));
    }
    if (!RunUntil([&] { return server.Requests().size() == InFlight; }, [&] { server.Pump(); runner.Frame(); })) {
      platform::GetServices() = saved;
      return state.SkipWithError("the loopback requests did not arrive");
    }
    long frame = 0;
    TimeFrames(state, [&] { runner.Frame(); },
               [&] {
                 if (++frame % 30 == 0)
                   for (size_t c = 0; c < server.ConnectionCount(); ++c) server.ReleaseBody(c, 1);
                 server.Pump();
               });
    state.counters["in_flight"] = static_cast<double>(http.ActiveCount());
  }
  platform::GetServices() = saved;
}
BENCHMARK(BM_FrameWithSixteenAgentsWaiting)->UseManualTime()->Unit(benchmark::kMicrosecond);

// An empty engine frame without an HTTP client (arg 0) and with an idle one (arg 1).
void BM_EmptyFrameIdleClient(benchmark::State& state) {
  platform::CurlHttpClient http;
  const platform::Services saved = platform::GetServices();
  platform::GetServices().http = state.range(0) ? &http : nullptr;
  {
    engine::Scene scene;
    backend::HeadlessRunner runner(scene);
    TimeFrames(state, [&] { runner.Frame(); }, [] {});
  }
  platform::GetServices() = saved;
  state.counters["started"] = static_cast<double>(http.StartedCount());
}
BENCHMARK(BM_EmptyFrameIdleClient)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The resident memory and its peak, in MiB, from /proc/self/status; the peak can be reset.
double StatusMiB(const char* field) {
  double kib = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, field, length) == 0) kib = std::atof(line + length);
    std::fclose(f);
  }
  return kib / 1024.0;
}
// Memory freed earlier (the archive's making) is given back first, so what the run takes
// shows as growth.
void ResetPeakResident() {
  ::malloc_trim(0);
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

// The heap's bytes in use, in MiB: what is held, whatever pages the allocator keeps.
double HeapInUseMiB() {
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Keeps the length of the longest log line, not the lines: a log that stored them would be
// the cost measured.
struct LongestLogLine {
  LongestLogLine() { core::SetLogSink(&Sink, this); core::SetLogEnabled(true); }
  ~LongestLogLine() { core::SetLogSink(nullptr); }
  static void Sink(core::LogLevel, std::string_view line, void* user) {
    auto* self = static_cast<LongestLogLine*>(user);
    self->bytes = std::max(self->bytes, line.size());
    if (line.find("ASSETBUNDLE:") != std::string_view::npos) self->packageFailed = true;
  }
  size_t bytes = 0;
  bool packageFailed = false;
};

// Runs game frames of 1/60 s (the server pumped between them) until `done`, at most `maxFrames`;
// reports the longest frame, the frame count, and the peak resident growth over `baseMiB` (the
// loopback server's copies of the answer included: about twice the answer's size).
template <class Done>
void RunFrames(benchmark::State& state, LoopbackHttpServer& server, backend::HeadlessRunner& runner, double baseMiB, Done done,
               int maxFrames = 200000) {
  double longest = 0;
  int frames = 0;
  for (; frames < maxFrames && !done(); ++frames) {
    server.Pump();
    const auto start = Clock::now();
    runner.Frame(1.0 / 60.0);
    longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (frames >= 200) WaitForSockets();
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = frames;
  state.counters["peak_growth_MiB"] = StatusMiB("VmHWM:") - baseMiB;
}

// One request agent receives a 60 MB answer; the one log line of its success is measured.
void BM_SixtyMegabyteAnswer(benchmark::State& state) {
  for (auto _ : state) {
    LongestLogLine log;
    LoopbackHttpServer server;
    platform::CurlHttpClient http;
    const platform::Services saved = platform::GetServices();
    platform::GetServices().http = &http;
    {
      engine::Scene scene;
      backend::HeadlessRunner runner(scene);
      auto* host = scene.CreateObject("Host")->AddComponent<Host>();
      server.SetReply("/game.php", {.body = R"({"EC":0,"name":")" + std::string(60'000'000, 'x') + R"("})"});
      bool answered = false;
      auto agent = std::make_shared<WWWAgent<TestResponse>>(1, [&](IWebResponse&) { answered = true; }, nullptr);
      host->StartRoutine(agent->Request(server.Url("/game.php"), "", nlohmann::json::object()));
      ResetPeakResident();
      RunFrames(state, server, runner, StatusMiB("VmRSS:"), [&] { return answered; });
      state.counters["answered"] = answered;
      state.counters["longest_log_line_bytes"] = static_cast<double>(log.bytes);
    }
    platform::GetServices() = saved;
  }
}
BENCHMARK(BM_SixtyMegabyteAnswer)->Iterations(1)->Unit(benchmark::kMillisecond);

// The asset package manager loads a package from the loopback server into the slot place (no
// download cache, so the package's bytes are not written out), until it is loaded or refused;
// held_MiB is the heap held afterwards (the package, if loaded, and the server's copy of it).
void LoadPackage(benchmark::State& state, const std::string& archive) {
  for (auto _ : state) {
    LongestLogLine log;
    LoopbackHttpServer server;
    platform::CurlHttpClient http;
    const platform::Services saved = platform::GetServices();
    platform::GetServices().http = &http;
    platform::GetServices().downloadCache = nullptr;
    engine::Resources::Get().AddText("SettingData", R"({"API_URL": "", "ASSET_URL": ")" + server.Url("/") + R"("})");
    Config::Reset();
    {
      engine::Scene scene;
      backend::HeadlessRunner runner(scene);
      AssetPackManager* packs = AssetPackManager::Instance();
      server.SetReply("/android/pack/pack_1.zip", {.body = archive, .contentType = "application/zip"});
      bool loaded = false;
      ResetPeakResident();
      const double base = StatusMiB("VmRSS:");
      const double heapBase = HeapInUseMiB();
      packs->LoadAssetPack(AssetPackManager::AssetType::Slot, "pack", 1, nullptr, [&] { loaded = true; });
      RunFrames(state, server, runner, base, [&] { return loaded || log.packageFailed; });
      state.counters["loaded"] = loaded;
      state.counters["entries"] = packs->SlotAssetPack() ? static_cast<double>(packs->SlotAssetPack()->EntryCount()) : 0;
      state.counters["held_MiB"] = HeapInUseMiB() - heapBase;
    }
    engine::Resources::Get().Clear();
    Config::Reset();
    platform::GetServices() = saved;
  }
}

// A hostile archive: 500,000 empty entries.
void BM_PackageOfHalfAMillionEmptyEntries(benchmark::State& state) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 500000; ++i) entries.emplace_back("e/" + std::to_string(i), std::string());
  LoadPackage(state, test_files::MakeZip(entries));
}
BENCHMARK(BM_PackageOfHalfAMillionEmptyEntries)->Iterations(1)->Unit(benchmark::kMillisecond);

// A large good package: 4,000 entries of 12 KiB, 47 MiB unpacked.
void BM_PackageOfFourThousandEntries(benchmark::State& state) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < 4000; ++i) {
    std::string bytes(12 * 1024, '\0');
    for (size_t b = 0; b < bytes.size(); ++b) bytes[b] = static_cast<char>((b * 2654435761u + static_cast<size_t>(i)) >> 13);
    entries.emplace_back("Textures/t" + std::to_string(i) + ".bin", std::move(bytes));
  }
  LoadPackage(state, test_files::MakeZip(entries));
}
BENCHMARK(BM_PackageOfFourThousandEntries)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
