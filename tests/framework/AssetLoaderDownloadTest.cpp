/*
 * Runs picture downloads against a loopback server and checks both where the result lands and what
 * is logged. SetUp registers one good PNG reply, each test starts loader routines on the host
 * object, and frames are run until the log or the target shows that the work is done. The
 * assertions on sizes, sprites and the runner's picture store come only after that wait.
 */
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/PictureDecoder.h"
#include "framework/AssetLoader.h"
#include "support/NetFixture.h"
#include "support/TestFiles.h"

namespace {

class AssetLoaderDownloadTest : public NetFixture {
 protected:
  void SetUp() override {
    NetFixture::SetUp();
    // Eight by six needs 48 pixels. Width and height differ from each other and from the sizes
    // requested below, so a swapped or ignored argument shows up.
    server.SetReply("/face.png", {.body = test_files::MakeRgbaPng(8, 6, std::vector<uint32_t>(48, 0xFF336699u)),
                                  .contentType = "image/png"});
  }
};

TEST_F(AssetLoaderDownloadTest, APictureFromAnAddressGoesIntoAnImage) {
  auto* image = host->GetObject()->AddComponent<engine::Image>();
  host->StartRoutine(AssetLoader::LoadImageFromURL(server.Url("/face.png"), image, 4, 0));
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("Loading Success"); }));
  const art::Picture* picture = runner.pictures.Find(image->sprite);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 4) << "the rectangle asked for";
  EXPECT_EQ(picture->height, 6) << "0: the picture's own";
  EXPECT_TRUE(log.Contains("AssetLoader.LoadImage():: imageUrl=" + server.Url("/face.png")));
  EXPECT_TRUE(log.Contains("AssetLoader.LoadImage():: Loading Success. imageUrl=" + server.Url("/face.png") + ", 6"));

  engine::Texture texture;
  host->StartRoutine(AssetLoader::LoadSpriteFromURL(server.Url("/face.png"), &texture, 1, 1));
  ASSERT_TRUE(FramesUntil([&] { return !texture.sprite.empty(); }));
  // The two 1s passed to the loader do not scale a texture: it reports the picture's own 8 by 6.
  EXPECT_EQ(texture.width, 8);
  EXPECT_EQ(texture.height, 6);
  EXPECT_NE(texture.sprite, image->sprite);
}

TEST_F(AssetLoaderDownloadTest, AFailedDownloadLeavesTheImageAsItWas) {
  auto* image = host->GetObject()->AddComponent<engine::Image>();
  image->sprite = "Wizard";
  server.SetReply("/text.png", {.body = "not a picture"});
  host->StartRoutine(AssetLoader::LoadImageFromURL(server.Url("/none.png"), image, 0, 0));
  host->StartRoutine(AssetLoader::LoadImageFromURL(server.Url("/text.png"), image, 0, 0));
  // Both routines are in flight together, so the wait counts two errors instead of relying on
  // which one ends first.
  ASSERT_TRUE(FramesUntil([&] { return log.Count("Loading Error") == 2; }));
  EXPECT_TRUE(log.Contains("AssetLoader.LoadImage():: Loading Error. message=404 Not Found"));
  EXPECT_TRUE(log.Contains("AssetLoader.LoadImage():: Loading Error. message=not a PNG or BMP picture"));
  EXPECT_EQ(image->sprite, "Wizard");
  EXPECT_EQ(runner.pictures.Count(), 0u);
}

}  // namespace
