/*
 * Builds small PNG and BMP files in memory and checks that decoding gives the exact pixels, or a
 * refusal with a reason. Pixels are 32-bit numbers with red in the lowest byte and alpha in the
 * highest, stored row by row from the top. The last test covers the store that decodes a picture,
 * cuts it to the wanted size and keeps it under a key until it is released.
 */
#include <gtest/gtest.h>

#include "backend/headless/DecodedPictures.h"
#include "backend/headless/PictureFile.h"
#include "support/TestFiles.h"

namespace {

using test_files::MakePng;
using test_files::PutLe;

// Gives neighbouring pixels different values in all channels, so a shifted row or swapped channel
// shows. Pixel (1, 1) has red 37, green 59, blue 1 and alpha 254, or 0xFE013B25. Alpha is 255 - x,
// so widths should stay within 256.
std::vector<uint32_t> Gradient(int width, int height) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(static_cast<uint32_t>(x * 37 % 256) | static_cast<uint32_t>(y * 59 % 256) << 8 |
                       static_cast<uint32_t>((x * y) % 256) << 16 | static_cast<uint32_t>(255 - x) << 24);
  return pixels;
}

TEST(PictureFile, PngOfEveryFilterDecodesToItsPixels) {
  const auto pixels = Gradient(7, 11);  // rows through all five filters, twice
  art::Picture picture;
  std::string error;
  ASSERT_TRUE(backend::DecodePicture(test_files::MakeRgbaPng(7, 11, pixels), picture, &error)) << error;
  EXPECT_EQ(picture.width, 7);
  EXPECT_EQ(picture.height, 11);
  EXPECT_EQ(picture.rgba, pixels);
}

TEST(PictureFile, PalettesGreysAndDeepSamples) {
  // A 4-bit palette picture whose second colour is half transparent.
  const std::string palette = test_files::PngChunk("PLTE", std::string("\xFF\x00\x00\x00\x00\xFF", 6)) +
                              test_files::PngChunk("tRNS", std::string("\xFF\x80", 2));
  art::Picture picture;
  std::string error;
  // Two pixels share a byte, high half first: 0x01 0x00 reads as colours 0, 1, 0 and an unused
  // half. Colour 0 is opaque red, colour 1 blue with alpha 0x80.
  ASSERT_TRUE(backend::DecodePicture(MakePng(3, 1, 3, 4, {std::string("\x01\x00", 2)}, palette), picture, &error)) << error;
  EXPECT_EQ(picture.rgba, (std::vector<uint32_t>{0xFF0000FFu, 0x80FF0000u, 0xFF0000FFu}));

  // 16-bit grey keeps the high byte of each sample.
  ASSERT_TRUE(backend::DecodePicture(MakePng(2, 1, 0, 16, {std::string("\x12\x34\xAB\xCD", 4)}), picture, &error)) << error;
  // The sample 0x1234 becomes 0x12 in red, green and blue, and 0xABCD becomes 0xAB; alpha is full.
  EXPECT_EQ(picture.rgba, (std::vector<uint32_t>{0xFF121212u, 0xFFABABABu}));
}

TEST(PictureFile, BmpRowsGoFromTheBottom) {
  std::string bmp = "BM";
  // The file size: 14 bytes of file header, 40 of picture header and two rows of 8. A row has 2 *
  // 3 = 6 bytes of colour, padded to a multiple of four.
  PutLe(bmp, 54 + 16, 4);
  PutLe(bmp, 0, 4);
  PutLe(bmp, 54, 4);
  PutLe(bmp, 40, 4);
  PutLe(bmp, 2, 4);  // width
  PutLe(bmp, 2, 4);  // height, bottom row first
  PutLe(bmp, 1, 2);
  PutLe(bmp, 24, 2);
  // The fields above fill 16 of the picture header's 40 bytes; zeros fill the other 24.
  bmp += std::string(24, '\0');
  bmp += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);  // bottom: red, green, padding
  bmp += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);  // top: blue, white, padding
  art::Picture picture;
  std::string error;
  ASSERT_TRUE(backend::DecodePicture(bmp, picture, &error)) << error;
  // The top row comes first here although it was written last, and the file's blue, green, red
  // order is turned round.
  EXPECT_EQ(picture.rgba, (std::vector<uint32_t>{0xFFFF0000u, 0xFFFFFFFFu, 0xFF0000FFu, 0xFF00FF00u}));
}

TEST(PictureFile, DamagedAndUnreadablePicturesAreRefused) {
  const std::string good = test_files::MakeRgbaPng(4, 4, Gradient(4, 4));
  std::string damagedBlock = good;
  damagedBlock[40] ^= 0x55;
  std::string interlaced = MakePng(1, 1, 0, 8, {std::string(1, '\0')});
  // Eight bytes of signature, four of length and four of type put the header's data at 16;
  // interlacing is its thirteenth byte, 16 + 12 = 28.
  interlaced[28] = 1;  // the interlace byte of the header (its checksum now fails too)
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not a picture", "GIF89a...."},
      {"cut short", good.substr(0, good.size() / 2)},
      {"damaged block", damagedBlock},
      {"interlaced", interlaced},
      {"larger than allowed", MakePng(backend::MaxPictureSide + 1, 1, 0, 8, {std::string(backend::MaxPictureSide + 1, '\0')})},
      {"BMP header only", std::string(62, '\0').replace(0, 2, "BM")},
  };
  for (const auto& [name, bytes] : cases) {
    art::Picture picture;
    // New for each case, so a reason left by the one before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(backend::DecodePicture(bytes, picture, &error)) << name;
    EXPECT_NE(error, "") << name;
  }
}

TEST(DecodedPictures, KeepsTheLowerLeftRectangleUnderItsKey) {
  backend::DecodedPictures pictures;
  const auto pixels = Gradient(5, 4);
  // Width and height go in as the wanted size and come back as the size kept.
  int width = 3, height = 2;
  std::string error;
  ASSERT_TRUE(pictures.Decode("download/1", test_files::MakeRgbaPng(5, 4, pixels), width, height, &error)) << error;
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  // With 5 pixels a row, rows 2 and 3 start at 10 and 15, so the three columns kept are pixels 10
  // to 12 and 15 to 17.
  const art::Picture* kept = pictures.Find("download/1");
  ASSERT_NE(kept, nullptr);
  // Rows 2 and 3 from the top are the bottom two; columns 0 to 2.
  EXPECT_EQ(kept->rgba, (std::vector<uint32_t>{pixels[10], pixels[11], pixels[12], pixels[15], pixels[16], pixels[17]}));

  // Zero asks for the whole picture, and the call fills in its real size.
  width = height = 0;
  ASSERT_TRUE(pictures.Decode("whole", test_files::MakeRgbaPng(5, 4, pixels), width, height, &error));
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 4);
  pictures.Release("download/1");
  EXPECT_EQ(pictures.Find("download/1"), nullptr);
  // Only "whole" remains, so the release took one key and left the other.
  EXPECT_EQ(pictures.Count(), 1u);
}

}  // namespace
