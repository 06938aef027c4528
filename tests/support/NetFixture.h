#pragma once
#include <gtest/gtest.h>

#include <string>

#include "backend/headless/HeadlessRunner.h"
#include "backend/headless/HeadlessSystem.h"
#include "engine/Behaviour.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "framework/Config.h"
#include "platform/CurlHttpClient.h"
#include "platform/DownloadCache.h"
#include "platform/Services.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"

/// Owns the routines a test starts.
class RoutineHost : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(RoutineHost)
};

/// A headless scene on the real HTTP client, with a loopback server of its own and a download
/// cache in a temporary folder; the settings name the server as both addresses. Frames pump
/// the server first, so what it lets out reaches the client in the frame.
class NetFixture : public ::testing::Test {
 protected:
  NetFixture() {
    saved = platform::GetServices();
    platform::Services& services = platform::GetServices();
    services.http = &http;
    services.downloadCache = &cache;
    services.system = &system;
    SetSettings(server.Url("/"), server.Url("/"));
    host = scene.CreateObject("Host")->AddComponent<RoutineHost>();
  }
  ~NetFixture() override {
    engine::Resources::Get().Clear();
    Config::Reset();
    platform::GetServices() = saved;
  }
  void SetUp() override { ASSERT_TRUE(server.Ok()); }

  static void SetSettings(const std::string& apiUrl, const std::string& assetUrl) {
    engine::Resources::Get().AddText("SettingData", R"({"API_URL": ")" + apiUrl + R"(", "ASSET_URL": ")" + assetUrl + R"("})");
    Config::Reset();
  }

  void Frame(double elapsed = Step) {
    server.Pump();
    runner.Frame(elapsed);
  }
  void Run(double seconds, double elapsed = Step) {
    for (double t = 0; t + 1e-9 < seconds; t += elapsed) Frame(elapsed);
  }
  /// Frames until `done` holds; false if it never does within `maxFrames`.
  template <class Done>
  bool FramesUntil(Done done, int maxFrames = 5000, double elapsed = Step) {
    return RunUntil(done, [&] { Frame(elapsed); }, maxFrames);
  }

  static constexpr double Step = 0.25;

  LogCapture log;
  LoopbackHttpServer server;
  TempFolder cacheFolder;
  platform::CurlHttpClient http;
  platform::DownloadCache cache{cacheFolder.String()};
  backend::HeadlessSystem system;
  engine::Scene scene;
  backend::HeadlessRunner runner{scene};
  RoutineHost* host = nullptr;

 private:
  platform::Services saved;
};
