#include <gtest/gtest.h>

#include <fstream>

#include "framework/AssetPackManager.h"
#include "framework/NetManager.h"
#include "framework/SoundManager.h"
#include "platform/Paths.h"
#include "support/NetFixture.h"
#include "support/TestFiles.h"

namespace {

using AssetType = AssetPackManager::AssetType;

class AssetPackManagerTest : public NetFixture {
 protected:
  AssetPackManagerTest() { packs = AssetPackManager::Instance(); }

  std::string PackagePath(const std::string& name, int version) const {
    return "/android/" + name + "/" + name + "_" + std::to_string(version) + ".zip";
  }
  std::string PackageUrl(const std::string& name, int version) const { return server.Url(PackagePath(name, version)); }
  void Serve(const std::string& name, int version, LoopbackHttpServer::Reply reply) {
    server.SetReply(PackagePath(name, version), std::move(reply));
  }

  /// Loads a package and runs frames until it is in its place or an error was logged.
  bool Load(AssetType type, const std::string& name, int version) {
    // Some tests load more than once, so the results of the previous load are dropped before the
    // new one starts.
    completed = false;
    progress.clear();
    packs->LoadAssetPack(type, name, version, [this](float f) { progress.push_back(f); }, [this] { completed = true; });
    // The log is not cleared here. An ASSETBUNDLE: line left from an earlier load would satisfy
    // this wait too early, so a test that loads again after an error must clear the log first.
    FramesUntil([&] { return completed || log.Contains("ASSETBUNDLE:"); });
    return completed;
  }

  // Two entries share the name Button and differ in folder and kind, which lets a test see that a
  // lookup by short name picks the entry of the right kind. The pictures differ in width, 2
  // against 3, so they cannot be mistaken for each other.
  static std::string Package() {
    return test_files::MakeZip({{"Textures/Button.png", test_files::MakeRgbaPng(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu))},
                                {"Sounds/Button.wav", test_files::MakeWav(4000)},
                                {"Textures/Icon.png", test_files::MakeRgbaPng(3, 2, std::vector<uint32_t>(6, 0xFF00FF00u))},
                                {"Data/table.json", R"({"rows":3})"}});
  }

  AssetPackManager* packs = nullptr;
  bool completed = false;
  std::vector<float> progress;
};

TEST_F(AssetPackManagerTest, TheAddressCarriesTheVersionAndTheCacheVersionIsOne) {
  // With an empty base the result is a relative path, as the base is simply put in front.
  EXPECT_EQ(AssetPackManager::AssetAddress("", "main", 7), "android/main/main_7.zip");
  EXPECT_EQ(AssetPackManager::AssetAddress("https://cdn.example/", "main", 7), "https://cdn.example/android/main/main_7.zip");
  Serve("main", 7, {.body = Package(), .contentType = "application/zip"});
  // The reply is registered under main while the load asks for Main, so it succeeds only if the
  // name is lowered before the request.
  ASSERT_TRUE(Load(AssetType::Slot, "Main", 7));
  EXPECT_EQ(server.Requests().back().path, PackagePath("main", 7)) << "the name in lower case";
  // The cache file name is derived from the address and a fixed 1, not from 7. Package versions
  // still get separate files because the version is part of the address.
  EXPECT_EQ(cacheFolder.Files(), (std::vector<std::string>{platform::DownloadCache::FileNameFor(PackageUrl("main", 7), 1)}));
}

TEST_F(AssetPackManagerTest, ADownloadedPackageIsReadFromTheCacheTheSecondTime) {
  Serve("lobby", 3, {.body = Package()});
  ASSERT_TRUE(Load(AssetType::Lobby, "lobby", 3));
  EXPECT_TRUE(packs->IsLoadingComplete(AssetType::Lobby));
  EXPECT_FALSE(packs->IsLoadingComplete(AssetType::Slot));
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f);
  // Equal neighbours are allowed, so progress may repeat a value but must not go back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // An entry can be found by its bare name or, as on the next line, by its full path with
  // extension.
  ASSERT_NE(packs->GetLobbyAsset<std::string>("table"), nullptr);
  EXPECT_EQ(*packs->GetLobbyAsset<std::string>("Data/table.json"), R"({"rows":3})");
  EXPECT_EQ(packs->GetAsset<std::string>("table"), nullptr) << "the slot place is empty";

  // Unloading empties the place in memory but leaves the cache file, which is why the next load
  // succeeds without a request.
  packs->UnloadAllAssetPack();
  EXPECT_FALSE(packs->IsLoadingComplete(AssetType::Lobby));
  ASSERT_TRUE(Load(AssetType::Lobby, "lobby", 3));
  EXPECT_EQ(server.Requests().size(), 1u) << "no second request";
  EXPECT_TRUE(log.Contains("from the cache"));
  EXPECT_NE(packs->GetLobbyAsset<std::string>("table"), nullptr);
}

TEST_F(AssetPackManagerTest, ADamagedCacheFileIsFetchedAgain) {
  Serve("lobby", 3, {.body = Package()});
  ASSERT_TRUE(Load(AssetType::Lobby, "lobby", 3));
  ASSERT_EQ(cacheFolder.Files().size(), 1u);
  const std::string file = cacheFolder.Path(cacheFolder.Files()[0]);
  const int64_t size = platform::FileSize(file);
  ASSERT_EQ(platform::ResizeFile(file, size - 40), 0);
  ASSERT_TRUE(Load(AssetType::Lobby, "lobby", 3));
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(platform::FileSize(file), size) << "the good package replaced the damaged one";
}

TEST_F(AssetPackManagerTest, BadPackagesAreReportedAndNotKept) {
  const std::string good = Package();
  // The cases fail at different stages. The truncated one is a complete transfer of half an
  // archive and fails on reading, while cutshort announces the full length, sends 100 bytes and
  // fails in the transfer itself. The code logged tells these stages apart.
  const struct {
    const char* name;
    LoopbackHttpServer::Reply reply;
    const char* logged;
    const char* detail;
  } cases[] = {
      {"notzip", {.body = "this is not an archive"}, "ASSETBUNDLE:ERR_DATA_ERROR", "Package data damaged: Not a zip archive"},
      {"truncated", {.body = good.substr(0, good.size() / 2)}, "ASSETBUNDLE:ERR_DATA_ERROR", "Package data damaged"},
      {"cutshort", {.body = good.substr(0, 100), .announcedLength = static_cast<long long>(good.size())},
       "ASSETBUNDLE:ERR_NET_FAILED", "Transferred a partial file"},
      {"toolarge", {.body = std::string(5000, 'x')}, "ASSETBUNDLE:ERR_NET_FAILED", "Maximum file size exceeded"},
      {"bomb", {.body = test_files::MakeZip({{"zeros.bin", std::string(4500, '\0')}})}, "ASSETBUNDLE:ERR_DATA_ERROR",
       "Package data unpacks past the limit of 4096 bytes"},
      {"missing", {.status = 404, .reason = "Not Found", .body = ""}, "ASSETBUNDLE:ERR_HTTP_FILENOTFOUND", "404 Not Found"},
  };
  // The toolarge body of 5000 bytes is over this limit already in transfer. The bomb gets through
  // the transfer, but its 4500 zero bytes pass 4096 on unpacking, so it is reported as a data
  // error instead.
  packs->maxPackageBytes = 4096;  // the bomb is small packed and larger unpacked
  // The cutshort case announces this size. Were it not below the limit, that case could fail for
  // being too large and no longer test a broken transfer.
  ASSERT_LT(good.size(), packs->maxPackageBytes);
  for (const auto& c : cases) {
    Serve(c.name, 1, c.reply);
    // Without this, the previous case's error would end the wait in Load at once and could also
    // satisfy the checks below.
    log.lines.clear();
    EXPECT_FALSE(Load(AssetType::Slot, c.name, 1)) << c.name;
    EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    EXPECT_TRUE(log.Contains(std::string("AssetPackManager.Download():: ") + c.detail)) << c.name;
    EXPECT_FALSE(packs->IsLoadingComplete(AssetType::Slot)) << c.name;
    EXPECT_TRUE(cacheFolder.Files().empty()) << c.name << ": nothing is kept";
  }
}

TEST_F(AssetPackManagerTest, APackageSoundPlaysThroughTheSoundManagerUntilUnloaded) {
  SoundManager* sound = SoundManager::Instance();
  Serve("slot", 2, {.body = Package()});
  ASSERT_TRUE(Load(AssetType::Slot, "slot", 2));

  sound->Play("Button.mp3", false);  // package sounds are asked for by their name cut at the period
  // The overload with a number in the middle plays the same clip, so the count reaches 2 whichever
  // way the sound was requested.
  sound->Play("Button", 0.5f, false);
  EXPECT_EQ(runner.audio.PlayCount("Button"), 2);
  const engine::AudioClip* clip = sound->Channel(0)->clip;
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length, 0.5f);
  // The clip's source is the key under which the audio backend holds it. The same store is checked
  // to be empty after the unload.
  EXPECT_EQ(runner.audio.loadedClips.count(clip->source), 1u);
  EXPECT_EQ(packs->GetSoundAsset<engine::AudioClip>("Button.wav"), clip);

  const engine::Texture* icon = packs->GetTextureAsset<engine::Texture>("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 3);
  EXPECT_EQ(icon->height, 2);
  EXPECT_NE(runner.pictures.Find(icon->sprite), nullptr);
  const engine::Texture* button = packs->GetTextureAsset<engine::Texture>("Button");
  ASSERT_NE(button, nullptr) << "of two entries named Button, the picture";
  // Only the part from the first slash on is compared, which leaves out the prefix that stands
  // before the entry's path.
  EXPECT_EQ(button->sprite.substr(button->sprite.find('/')), "/Textures/Button.png");
  // The entry exists but holds JSON, so the result is null and the reason is logged with the
  // package address.
  EXPECT_EQ(packs->GetTextureAsset<engine::Texture>("table"), nullptr);
  EXPECT_TRUE(log.Contains("AssetBundle.Load():: table of " + PackageUrl("slot", 2) + " is not a picture"));

  // A new download into the same place unloads the old package first, with what came from it.
  packs->LoadAssetPack(AssetType::Slot, "other", 1, nullptr, nullptr);
  // No frame is run between the call and these checks, so the unload has to happen inside
  // LoadAssetPack itself and not later in its routine. The channel must let go of its clip as
  // well, since the clip goes with the package.
  EXPECT_FALSE(packs->IsLoadingComplete(AssetType::Slot));
  EXPECT_FALSE(sound->Channel(0)->IsPlaying());
  EXPECT_EQ(sound->Channel(0)->clip, nullptr);
  EXPECT_TRUE(runner.audio.loadedClips.empty());
  EXPECT_EQ(runner.pictures.Count(), 0u);
  sound->Play("Button", false);
  EXPECT_EQ(runner.audio.PlayCount("Button"), 2) << "gone with its package";
}

TEST_F(AssetPackManagerTest, SmallHelpers) {
  // Outer spaces are trimmed, the first letter is raised and the rest lowered; the inner space
  // stays.
  EXPECT_EQ(AssetPackManager::Capitalize("  sLOT machine "), "Slot machine");
  EXPECT_EQ(AssetPackManager::Capitalize(""), "");
  packs->SetPath("Main");
  EXPECT_EQ(packs->Path(), packs->localAssetPath + "Main/");
}

}  // namespace
