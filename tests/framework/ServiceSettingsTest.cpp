#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "framework/ServiceSettings.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/LogCapture.h"

namespace {

class ServiceSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::RemoveFile(path);
    ServiceSettings::Get().Clear();
  }
  void Write(const std::string& text) {
    std::string error;
    ASSERT_TRUE(platform::WriteFileDurably(path, text, false, error)) << error;
  }

  std::string path = platform::JoinPath(platform::TemporaryFolder(), "orvalith-services-" + std::to_string(::getpid()) + ".json");
  LogCapture log;
};

TEST_F(ServiceSettingsTest, ReadsTheSectionsOfTheFile) {
  Write(R"({"AdsManager": {"gameId": "42"}, "GPGSIds": {"leaderboard_gold_ranking": "CgkI"}})");
  std::string error;
  ASSERT_TRUE(ServiceSettings::Get().Load(path, &error)) << error;
  EXPECT_EQ(ServiceSettings::Get().Text("AdsManager", "gameId"), "42");
  EXPECT_EQ(ServiceSettings::Get().Text("AdsManager", "other", "none"), "none");
  EXPECT_TRUE(ServiceSettings::Get().Section("GCIds").empty());
}

TEST_F(ServiceSettingsTest, AMissingFileLeavesEverySectionEmptyAndAMalformedOneIsAnError) {
  std::string error;
  ASSERT_TRUE(ServiceSettings::Get().Load(path, &error));
  EXPECT_TRUE(log.Contains("the services run without identifiers"));
  // In turn: text that breaks off, a top level that is not an object, and a section that is not an
  // object.
  for (const char* text : {"{\"AdsManager\": {\"gameId\": ", "[1, 2]", "{\"AdsManager\": 3}"}) {
    Write(text);
    EXPECT_FALSE(ServiceSettings::Get().Load(path, &error)) << text;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
}

}  // namespace
