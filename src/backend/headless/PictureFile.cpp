#include "backend/headless/PictureFile.h"

#ifndef ORVALITH_NO_ASSET_PACKAGES
#include <zlib.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Crc32.h"

namespace backend {
namespace {

// The top byte is cast before shifting, because a value of 128 or more shifted by 24 would not fit
// a signed int.
uint32_t Be32(const unsigned char* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
uint32_t Le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Red sits in the lowest byte and alpha in the highest, which the alpha masks further down rely
// on.
uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

// Works in 64 bits so that neither an unsigned PNG size nor the product can wrap. 8192 x 2048 is
// exactly at the pixel limit and passes; 8192 x 8192 does not.
bool SizeOk(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
         width * height <= MaxPicturePixels;
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the target is 18 and b wins. The tie order is part of the format, so changing it would
// corrupt pictures.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

bool DecodePng(const unsigned char* data, size_t size, art::Picture& out, std::string* error) {
  uint32_t width = 0, height = 0;
  int depth = 0, colour = -1;
  std::string packed;
  std::vector<uint32_t> palette;
  bool ended = false;
  for (size_t at = 8; at + 12 <= size && !ended;) {
    const uint32_t length = Be32(data + at);
    if (length > size - at - 12) return Fail(error, "PNG block cut short");
    const unsigned char* type = data + at + 4;
    const unsigned char* body = data + at + 8;
    const std::string_view typed(reinterpret_cast<const char*>(type), length + 4);
    if (core::Crc32(typed) != Be32(body + length)) return Fail(error, "PNG block damaged");
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
      width = Be32(body);
      height = Be32(body + 4);
      depth = body[8];
      colour = body[9];
      if (body[10] != 0 || body[11] != 0) return Fail(error, "unknown PNG compression");
      if (body[12] != 0) return Fail(error, "interlaced PNG pictures are not read");
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      for (uint32_t i = 0; i + 3 <= length; i += 3) palette.push_back(Rgba(body[i], body[i + 1], body[i + 2], 255));
    } else if (std::memcmp(type, "tRNS", 4) == 0 && colour == 3) {
      for (uint32_t i = 0; i < length && i < palette.size(); ++i) palette[i] = (palette[i] & 0xFFFFFFu) | uint32_t{body[i]} << 24;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      packed.append(reinterpret_cast<const char*>(body), length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    at += 12 + length;
  }
  if (!SizeOk(width, height)) return Fail(error, "PNG picture size missing or too large");
  int channels = 0;
  switch (colour) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return Fail(error, "unknown PNG colour type");
  }
  const bool depthOk = depth == 8 || (depth == 16 && colour != 3) || ((depth == 1 || depth == 2 || depth == 4) && (colour == 0 || colour == 3));
  if (!depthOk) return Fail(error, "unknown PNG bit depth");
  if (colour == 3 && palette.empty()) return Fail(error, "PNG palette missing");

  const size_t bitsPerPixel = static_cast<size_t>(channels * depth);
  const size_t rowBytes = (width * bitsPerPixel + 7) / 8;
  const size_t stride = std::max<size_t>(1, bitsPerPixel / 8);
  std::vector<unsigned char> raw(height * (rowBytes + 1));
#ifdef ORVALITH_NO_ASSET_PACKAGES
  // A build without asset packages (WebAssembly) has no zlib either: PNG pictures only ever
  // come in packages there, which it cannot open. BMP pictures still read.
  return Fail(error, "PNG pictures are not read in this build (it has no zlib)");
#else
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())) != Z_OK ||
      rawSize != raw.size())
    return Fail(error, "PNG picture data damaged");
#endif

  std::vector<unsigned char> previous(rowBytes, 0), row(rowBytes);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.rgba.assign(static_cast<size_t>(width) * height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    const unsigned char* line = raw.data() + y * (rowBytes + 1);
    const int filter = line[0];
    for (size_t x = 0; x < rowBytes; ++x) {
      const int a = x >= stride ? row[x - stride] : 0, b = previous[x], c = x >= stride ? previous[x - stride] : 0;
      int v = line[1 + x];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: v += Paeth(a, b, c); break;
        default: return Fail(error, "PNG picture data damaged");
      }
      row[x] = static_cast<unsigned char>(v);
    }
    // A sample of any depth, scaled to 8 bits (16-bit samples keep their high byte).
    auto sample = [&](size_t index) -> uint32_t {
      if (depth >= 8) return row[index * static_cast<size_t>(depth / 8)];
      const size_t bit = index * static_cast<size_t>(depth);
      const uint32_t v = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
      return colour == 3 ? v : v * 255 / ((1u << depth) - 1);
    };
    uint32_t* pixels = out.rgba.data() + static_cast<size_t>(y) * width;
    for (uint32_t x = 0; x < width; ++x) {
      const size_t s = static_cast<size_t>(x) * channels;
      switch (colour) {
        case 0: { const uint32_t g = sample(s); pixels[x] = Rgba(g, g, g, 255); break; }
        case 2: pixels[x] = Rgba(sample(s), sample(s + 1), sample(s + 2), 255); break;
        case 3: { const uint32_t i = sample(s); pixels[x] = i < palette.size() ? palette[i] : 0; break; }
        case 4: { const uint32_t g = sample(s); pixels[x] = Rgba(g, g, g, sample(s + 1)); break; }
        default: pixels[x] = Rgba(sample(s), sample(s + 1), sample(s + 2), sample(s + 3)); break;
      }
    }
    std::swap(previous, row);
  }
  return true;
}

bool DecodeBmp(const unsigned char* data, size_t size, art::Picture& out, std::string* error) {
  if (size < 54) return Fail(error, "BMP file cut short");
  const uint32_t offset = Le32(data + 10);
  const int32_t width = static_cast<int32_t>(Le32(data + 18));
  const int32_t rawHeight = static_cast<int32_t>(Le32(data + 22));
  const int bits = Le16(data + 28);
  const uint32_t compression = Le32(data + 30);
  const bool topDown = rawHeight < 0;
  // Negated in 64 bits, since the lowest 32-bit value has no positive counterpart.
  const int64_t height = topDown ? -static_cast<int64_t>(rawHeight) : rawHeight;
  if (!SizeOk(width, height)) return Fail(error, "BMP picture size missing or too large");
  if ((bits != 24 && bits != 32) || (compression != 0 && !(compression == 3 && bits == 32)))
    return Fail(error, "only uncompressed 24- and 32-bit BMP pictures are read");
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes, stored as 12.
  const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(bits) / 8 + 3) / 4 * 4;
  // The offset is tested first so that size - offset cannot wrap.
  if (offset > size || stride * static_cast<size_t>(height) > size - offset) return Fail(error, "BMP file cut short");
  out.width = width;
  out.height = static_cast<int>(height);
  out.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  bool anyAlpha = false;
  for (int64_t y = 0; y < height; ++y) {
    // A positive height means the bottom row is stored first, so rows are read in reverse to come
    // out from the top.
    const unsigned char* line = data + offset + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
    uint32_t* pixels = out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int32_t x = 0; x < width; ++x) {
      const unsigned char* p = line + static_cast<size_t>(x) * static_cast<size_t>(bits / 8);
      const uint32_t alpha = bits == 32 ? p[3] : 255;
      anyAlpha = anyAlpha || (bits == 32 && alpha != 0);
      // The file stores blue, green, red.
      pixels[x] = Rgba(p[2], p[1], p[0], alpha);
    }
  }
  // Most 32-bit BMP files leave the fourth byte unused (zero): such a picture is opaque.
  if (bits == 32 && !anyAlpha)
    for (uint32_t& p : out.rgba) p |= 0xFF000000u;
  return true;
}

}  // namespace

// The output is meaningful only on true, as a PNG that fails on a bad row filter has already
// filled part of it.
bool DecodePicture(std::string_view bytes, art::Picture& out, std::string* error) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::memcmp(data, png, 8) == 0) return DecodePng(data, bytes.size(), out, error);
  if (bytes.size() >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, bytes.size(), out, error);
  return Fail(error, "not a PNG or BMP picture");
}

}  // namespace backend
