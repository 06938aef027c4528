// Kept pixels of pictures (the page's and the desktop's software renderer's): within a byte bound,
// the least recently drawn let go first and taken again when asked for, never those of the frame
// being drawn.
#include "backend/sdl/SpritePixels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backend/sdl/art/Picture.h"

namespace {

constexpr size_t PictureBytes = 64 * 64 * 4;  // 16 KiB

// A source that draws a 64 x 64 picture of its name's first letter's colour, counting draws.
struct Source {
  const art::Picture* Get(std::string_view name) {
    if (name == "missing") return nullptr;
    ++draws[std::string(name)];
    picture.width = picture.height = 64;
    picture.rgba.assign(64 * 64, 0xFF000000u | static_cast<uint32_t>(name[0]));
    return &picture;
  }
  art::Picture picture;
  std::map<std::string, int> draws;
  std::vector<std::string> released;
};

struct Store {
  explicit Store(size_t bound)
      : sprites([this](std::string_view n) { return source.Get(n); },
                [this](std::string_view n) { source.released.emplace_back(n); }, bound) {}
  Source source;
  backend::SpritePixels sprites;
};

}  // namespace

TEST(SpritePixelsTest, PastTheBoundTheLeastRecentlyDrawnPicturesGoAndAreDrawnAgainWhenAskedFor) {
  Store store(2 * PictureBytes + PictureBytes / 2);
  const backend::SpritePixels::Sprite* a = &store.sprites.Get("a");
  const uint32_t aId = a->id;
  store.sprites.Get("b");
  store.sprites.Get("c");
  store.sprites.EndFrame();
  EXPECT_EQ(store.sprites.Bytes(), 3 * PictureBytes) << "what the frame drew stays, even past the bound";

  store.sprites.Get("b");
  store.sprites.Get("c");
  store.sprites.EndFrame();
  EXPECT_EQ(store.sprites.Bytes(), 2 * PictureBytes) << "the one not drawn lately went";
  EXPECT_TRUE(a->pixels.empty());
  EXPECT_EQ(a->width, 64) << "the sprite itself stays, with its size";

  // What a picture drawn ahead of its frame asks first: only a picture whose pixels went needs
  // drawing again (a drawing of one still held would never be taken in, nor let go of).
  EXPECT_FALSE(store.sprites.Holds("a"));
  EXPECT_TRUE(store.sprites.Holds("b"));
  EXPECT_FALSE(store.sprites.Holds("never asked for"));
  store.sprites.Get("missing");
  EXPECT_TRUE(store.sprites.Holds("missing")) << "nothing to draw";

  const backend::SpritePixels::Sprite& again = store.sprites.Get("a");
  EXPECT_EQ(&again, a) << "the same sprite";
  EXPECT_EQ(again.id, aId) << "its scaled copies stay good";
  ASSERT_EQ(again.pixels.size(), 64u * 64u);
  EXPECT_EQ(again.pixels[0], 0xFF000000u | 'a');
  EXPECT_EQ(store.source.draws["a"], 2) << "drawn again by the source";
  EXPECT_EQ(store.source.draws["b"], 1);
  EXPECT_EQ(store.sprites.Loads(), 4u);
  EXPECT_EQ(store.source.released.size(), 4u) << "the source lets go of each picture once it is kept";
  store.sprites.EndFrame();
  EXPECT_LE(store.sprites.Bytes(), 2 * PictureBytes + PictureBytes / 2);
}

TEST(SpritePixelsTest, ManyPicturesDrawnOnceEachStayWithinTheBound) {
  const size_t bound = 10 * PictureBytes;
  Store store(bound);
  for (int frame = 0; frame < 200; ++frame) {
    store.sprites.Get(std::to_string(1000 + frame));
    store.sprites.EndFrame();
    ASSERT_LE(store.sprites.Bytes(), bound) << "frame " << frame;
  }
  EXPECT_FALSE(store.sprites.Get("missing").Exists());
  EXPECT_FALSE(store.sprites.Get("missing").Exists()) << "a name the source does not know is remembered";
}
