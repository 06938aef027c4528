/*
 * Encodes small images and reads the bytes back with a strict decoder written here, then compares
 * size, format and pixels. The decoder takes its CRC and Adler-32 from the writer under test, so
 * it can't notice an error in those two functions; the test with known checksums covers that by
 * comparing them with published values. Row padding and refused input are tested separately.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "backend/sdl/PngWriter.h"

namespace {

// PNG stores its numbers with the highest byte first. The bytes are widened to unsigned before the
// shift, since a byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t BigEndian(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// A reader for exactly what a PNG decoder needs to accept: chunks with their CRCs, a zlib
// stream of stored blocks with its Adler-32, rows with filter 0.
struct DecodedPng {
  // Set only after the last check has passed; until then `failure` names the check that stopped
  // the decoding, and the other fields hold what was read so far.
  bool ok = false;
  std::string failure;
  uint32_t width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  std::vector<std::string> chunkTypes;
  std::vector<uint8_t> pixels;  // rows without their filter bytes
};

DecodedPng Decode(const std::vector<uint8_t>& png) {
  DecodedPng d;
  auto fail = [&d](std::string why) { d.failure = std::move(why); return d; };
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(signature, signature + 8, png.begin())) return fail("signature");
  std::vector<uint8_t> z;
  size_t pos = 8;
  // A chunk takes at least 12 bytes: length, type and CRC of 4 each, around data that may be
  // empty.
  while (pos + 12 <= png.size()) {
    const uint32_t len = BigEndian(&png[pos]);
    if (pos + 12 + len > png.size()) return fail("chunk length");
    const std::string type(png.begin() + static_cast<long>(pos) + 4, png.begin() + static_cast<long>(pos) + 8);
    const uint8_t* data = &png[pos + 8];
    // The CRC covers the type and the data but not the length field, hence the start at pos + 4
    // and the size len + 4.
    if (backend::PngWriter::Crc32(&png[pos + 4], len + 4) != BigEndian(data + len)) return fail("CRC of " + type);
    d.chunkTypes.push_back(type);
    if (type == "IHDR") {
      if (len != 13) return fail("IHDR length");
      d.width = BigEndian(data);
      d.height = BigEndian(data + 4);
      d.bitDepth = data[8];
      d.colourType = data[9];
      if (data[10] != 0 || data[11] != 0 || data[12] != 0) return fail("IHDR methods");
    } else if (type == "IDAT") {
      // The data of several IDAT chunks forms one zlib stream, so it is joined before it is read.
      z.insert(z.end(), data, data + len);
    }
    pos += 12 + len;
  }
  if (pos != png.size()) return fail("trailing bytes");
  // Six bytes are the two of the header and the four of the Adler-32. The header read as one
  // number must be a multiple of 31 (78 01 is 30721 = 31 * 991), and a low nibble of 8 means
  // deflate.
  if (z.size() < 6 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[0] & 0x0F) != 8) return fail("zlib header");
  std::vector<uint8_t> raw;
  size_t at = 2;
  for (bool last = false; !last;) {
    if (at + 5 > z.size()) return fail("block header");
    // Bit 0 marks the last block and the next two bits give its type, 0 for stored. The shift also
    // demands that the padding bits are zero.
    last = z[at] & 1;
    if ((z[at] >> 1) != 0) return fail("not a stored block");
    // Deflate stores these lengths with the low byte first, unlike the PNG fields around them.
    const uint16_t len = static_cast<uint16_t>(z[at + 1] | (z[at + 2] << 8));
    const uint16_t nlen = static_cast<uint16_t>(z[at + 3] | (z[at + 4] << 8));
    if (static_cast<uint16_t>(~nlen) != len) return fail("NLEN");
    at += 5;
    if (at + len > z.size()) return fail("block data");
    raw.insert(raw.end(), z.begin() + static_cast<long>(at), z.begin() + static_cast<long>(at + len));
    at += len;
  }
  // The position is compared first, so the four checksum bytes are read only when exactly four are
  // left.
  if (at + 4 != z.size() || BigEndian(&z[at]) != backend::PngWriter::Adler32(raw.data(), raw.size()))
    return fail("Adler-32");
  const size_t channels = d.colourType == 6 ? 4 : 3;
  const size_t row = d.width * channels;
  // Every row has one filter byte in front: 5 x 3 pixels with 4 channels make (20 + 1) * 3 = 63
  // bytes.
  if (raw.size() != (row + 1) * d.height) return fail("image size");
  for (size_t y = 0; y < d.height; ++y) {
    if (raw[y * (row + 1)] != 0) return fail("filter");
    d.pixels.insert(d.pixels.end(), raw.begin() + static_cast<long>(y * (row + 1) + 1),
                    raw.begin() + static_cast<long>((y + 1) * (row + 1)));
  }
  d.ok = true;
  return d;
}

// Values differ between neighbouring columns, rows and channels, so swapped or shifted data shows.
// They wrap at 256.
std::vector<uint8_t> Gradient(int w, int h, int channels) {
  std::vector<uint8_t> p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) p.push_back(static_cast<uint8_t>(x * 7 + y * 13 + c * 50));
  return p;
}

TEST(PngWriter, KnownChecksums) {
  const std::string text = "123456789";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  EXPECT_EQ(backend::PngWriter::Crc32(bytes, text.size()), 0xCBF43926u);
  EXPECT_EQ(backend::PngWriter::Adler32(bytes, text.size()), 0x091E01DEu);
}

TEST(PngWriter, OutputDecodesToTheSamePixels) {
  struct Case {
    int width, height, channels;
  };
  // The last image needs several stored blocks (over 65535 bytes of rows).
  for (const Case& c : {Case{1, 1, 3}, Case{5, 3, 4}, Case{300, 200, 3}}) {
    // The 300 x 200 image gives 200 * 901 = 180200 bytes of rows, and a stored block holds 65535
    // at most, so at least three are needed.
    const std::vector<uint8_t> pixels = Gradient(c.width, c.height, c.channels);
    const DecodedPng d = Decode(backend::PngWriter::Encode(c.width, c.height, c.channels, pixels.data(),
                                                           static_cast<size_t>(c.width * c.channels)));
    ASSERT_TRUE(d.ok) << d.failure;
    EXPECT_EQ(d.chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(d.width, static_cast<uint32_t>(c.width));
    EXPECT_EQ(d.height, static_cast<uint32_t>(c.height));
    EXPECT_EQ(d.bitDepth, 8);
    EXPECT_EQ(d.colourType, c.channels == 4 ? 6 : 2);
    EXPECT_EQ(d.pixels, pixels);
  }
}

TEST(PngWriter, StrideSkipsRowPadding) {
  const std::vector<uint8_t> padded = {1, 2, 3, 9, 9, 4, 5, 6, 9, 9};  // two 1-pixel rows, stride 5
  const DecodedPng d = Decode(backend::PngWriter::Encode(1, 2, 3, padded.data(), 5));
  ASSERT_TRUE(d.ok) << d.failure;
  EXPECT_EQ(d.pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(PngWriter, RefusesImpossibleImages) {
  const uint8_t pixel[4] = {};
  EXPECT_TRUE(backend::PngWriter::Encode(0, 1, 3, pixel, 3).empty());
  // A stride of 3 is enough for one pixel of two channels, so it is the channel count that is
  // refused here.
  EXPECT_TRUE(backend::PngWriter::Encode(1, 1, 2, pixel, 3).empty());
  EXPECT_TRUE(backend::PngWriter::Encode(2, 1, 3, pixel, 3).empty()) << "stride shorter than a row";
  EXPECT_FALSE(backend::PngWriter::WriteFile("/nonexistent-folder/x.png", 1, 1, 3, pixel, 3));
}

}  // namespace
