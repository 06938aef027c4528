/*
 * Drives the request queue by hand with a fake HTTP client and checks its state, its callbacks and
 * the retry count. A test queues protocols, starts the call for the head of the queue, supplies an
 * answer and runs a frame, after which the callbacks have filled the answered or told lists.
 * Answered requests leave the queue, while failed ones stay until Retry or Close is chosen. The
 * last test reads the settings that supply the server addresses.
 */
#include <gtest/gtest.h>

#include "backend/headless/HeadlessRunner.h"
#include "backend/headless/HeadlessSystem.h"
#include "engine/Resources.h"
#include "framework/AssetPackManager.h"
#include "framework/Config.h"
#include "framework/NetManager.h"
#include "framework/Protocol.h"
#include "platform/Services.h"
#include "support/FakeHttpClient.h"
#include "support/LogCapture.h"
#include "support/TestResponse.h"

namespace {

class NetManagerTest : public ::testing::Test {
 protected:
  NetManagerTest() {
    // The services are global, so they are saved before the fakes go in and put back in the
    // destructor.
    saved = platform::GetServices();
    platform::GetServices().http = &http;
    platform::GetServices().system = &system;
    engine::Resources::Get().AddText("SettingData", R"({"API_URL": "https://api.example", "ASSET_URL": ""})");
    // Each change of SettingData is followed by a Reset before the values are read, so that
    // settings from an earlier test are not used here.
    Config::Reset();
    // Scene and runner are members and so already exist when the constructor body asks for the
    // manager.
    net = NetManager::Instance();
  }
  ~NetManagerTest() override {
    engine::Resources::Get().Clear();
    Config::Reset();
    // The destructor body runs before the members are destroyed, so the global pointers leave the
    // fakes while these are still alive.
    platform::GetServices() = saved;
  }

  void Queue(const char* protocol) {
    // An answer is recorded as protocol and EC joined, so login.php with EC 5 appears as
    // login.php5.
    net->AddRequestList(protocol, {{"n", 1}}, false, [this, protocol](IWebResponse& r) { answered.push_back(protocol + std::to_string(r.EC())); },
                        [this](ResponseType t) { told.push_back(t); });
  }

  LogCapture log;
  FakeHttpClient http;
  backend::HeadlessSystem system;
  engine::Scene scene;
  backend::HeadlessRunner runner{scene};
  NetManager* net = nullptr;
  std::vector<std::string> answered;
  std::vector<ResponseType> told;

 private:
  platform::Services saved;
};

TEST_F(NetManagerTest, AnsweredRequestsLeaveTheQueueInOrder) {
  EXPECT_EQ(net->MaxRetryCount(), 3);
  Queue(Protocol::login);
  Queue(Protocol::statics);
  EXPECT_EQ(net->State(), NETState::Request);
  runner.Frame();
  // The frame takes up the request and the state drops to None, but the entry stays in the list
  // until it is answered.
  EXPECT_EQ(net->State(), NETState::None);
  EXPECT_TRUE(system.busyIndicator) << "a login shows the busy indicator";

  // The test makes the call itself, with TestResponse as the answer type. The client then holds
  // exactly one started call, so the frame above started none.
  net->Request<TestResponse>(net->RequestList().front(), 3);
  ASSERT_EQ(http.started.size(), 1u);
  EXPECT_EQ(http.started[0].request.url, "https://api.example/login.php");
  EXPECT_EQ(http.started[0].request.form, (platform::HttpRequest::Form{{"params", R"({"n":1})"}}));
  http.Answer(R"({"EC":5})");
  runner.Frame();
  EXPECT_EQ(answered, (std::vector<std::string>{"login.php5"}));
  // The indicator goes off with the login's answer even though another request is still queued.
  EXPECT_FALSE(system.busyIndicator);
  EXPECT_EQ(net->RequestList().size(), 1u);
  EXPECT_EQ(net->State(), NETState::Request) << "the next one starts on the next frame";

  net->Request<TestResponse>(net->RequestList().front(), 3);
  http.Answer(R"({"EC":0})");
  runner.Frame();
  EXPECT_EQ(answered.back(), "game.php0");
  EXPECT_TRUE(net->RequestList().empty());
  EXPECT_EQ(net->State(), NETState::None);
}

TEST_F(NetManagerTest, AFailureWaitsForRetryOrClose) {
  Queue(Protocol::statics);
  net->Request<TestResponse>(net->RequestList().front(), 1);
  // The arguments are the body, the status and the error text. A failure goes to the second
  // callback, so the told list grows and the answered list does not.
  http.Answer("no page", 404, "404 Not Found");
  runner.Frame();
  EXPECT_EQ(told, (std::vector<ResponseType>{ResponseType::Error}));
  EXPECT_EQ(net->RequestList().size(), 1u) << "the request stays at the head";

  // Retry only puts the state back to Request and keeps the entry. Close tells the callback,
  // removes the entry and returns the state to None.
  net->OnClickRetryButton();
  EXPECT_EQ(net->State(), NETState::Request);
  EXPECT_EQ(told.size(), 1u) << "only a login hears Retry";
  net->OnClickCloseButton();
  EXPECT_EQ(told.back(), ResponseType::Close);
  EXPECT_TRUE(net->RequestList().empty());
  EXPECT_EQ(net->State(), NETState::None);
  EXPECT_FALSE(system.quitRequested);

  // A login differs in both buttons: its callback also hears Retry, and Close asks the system to
  // quit. The handlers are called directly, with no failed answer before them.
  Queue(Protocol::login);
  net->OnClickRetryButton();
  EXPECT_EQ(told.back(), ResponseType::Retry);
  net->OnClickCloseButton();
  EXPECT_TRUE(system.quitRequested) << "closing a failed login quits";
  EXPECT_TRUE(log.Contains("NetManager.OnQuitApplication():: Quit Application" + std::string(34, '.')));
}

TEST_F(NetManagerTest, RetryCountCountsRepeatsOfAProtocolAndPackageLoads) {
  // The first request of a protocol counts as 0 and its repeat as 1. Switching to purchase starts
  // again at 0.
  net->RequestRetryCount(Protocol::login);
  net->RequestRetryCount(Protocol::login);
  EXPECT_EQ(net->RetryCount(), 1);
  net->RequestRetryCount(Protocol::purchase);
  EXPECT_EQ(net->RetryCount(), 0);
  EXPECT_EQ(net->ApiProtocol(), Protocol::purchase);

  // With no asset address the package is not asked for, but it is counted.
  AssetPackManager::Instance()->LoadAssetPack(AssetPackManager::AssetType::Slot, "Main", 7, nullptr, nullptr);
  // The package load raises the count from the purchase's 0 to 1. Its error is logged within the
  // call, without a frame.
  EXPECT_EQ(net->RetryCount(), 1);
  EXPECT_TRUE(log.Contains("AssetPackManager.LoadAssetPack():: url=android/main/main_7.zip, version=7"));
  EXPECT_TRUE(log.Contains("ASSETBUNDLE:ERR_NET_FAILED"));
  EXPECT_TRUE(http.started.empty());
}

TEST(Config, SettingsComeFromSettingData) {
  LogCapture log;
  engine::Resources::Get().Clear();
  Config::Reset();
  // With no SettingData text at all, the settings are empty strings and a line is logged.
  EXPECT_EQ(Config::API_URL(), "");
  EXPECT_EQ(Config::ASSET_URL(), "");
  EXPECT_TRUE(log.Contains("Create SettingData"));

  engine::Resources::Get().AddText("SettingData", "{ not json");
  Config::Reset();
  EXPECT_EQ(Config::API_URL(), "");
  EXPECT_TRUE(log.Contains("Config.config():: SettingData is not a JSON object"));

  // Registered under the same name as the malformed text, which it replaces for the next read.
  engine::Resources::Get().AddText("SettingData", R"({"API_URL": "https://api.example", "ASSET_URL": "https://cdn.example/"})");
  Config::Reset();
  EXPECT_EQ(Config::API_URL(), "https://api.example");
  EXPECT_EQ(Config::ASSET_URL(), "https://cdn.example/");
  EXPECT_STREQ(Config::API_PATH, "/");
  engine::Resources::Get().Clear();
  Config::Reset();
}

}  // namespace
