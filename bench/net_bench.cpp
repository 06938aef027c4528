// The frame cost of the server layer: polling the HTTP client with 16 requests in flight on a
// loopback server (target under 20 us per frame), a whole engine frame with 16 request agents
// waiting on answers that trickle in, and the idle cost of the poll when nothing is asked.
// Frames are timed one by one (the server's own work between frames is not counted); the
// median and the 99th percentile are reported as counters, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "engine/Behaviour.h"
#include "engine/Scene.h"
#include "framework/IWebResponse.h"
#include "framework/WWWAgent.h"
#include "platform/CurlHttpClient.h"
#include "platform/Services.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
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

}  // namespace

BENCHMARK_MAIN();
