#pragma once
// Small files made in memory for tests: zip archives, WAV sounds, PNG and BMP pictures.
// Zip archives and PNG pictures need libzip and zlib, which a build without asset packages
// (WebAssembly) does not have: there only the WAV maker exists.
#ifndef ORVALITH_NO_ASSET_PACKAGES
#include <zip.h>
#include <zlib.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/Crc32.h"

namespace test_files {

#ifndef ORVALITH_NO_ASSET_PACKAGES
/// A zip archive of the entries (name, bytes), deflated; empty when libzip fails.
inline std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
  zip_error_fini(&error);
  if (!archive) return {};
  zip_source_keep(buffer);
  for (const auto& [name, bytes] : entries) {
    // libzip reads the entry's bytes when the archive is closed: each one gets its own copy,
    // which libzip frees. An empty entry has none (libzip would not free an empty buffer).
    void* copy = nullptr;
    if (!bytes.empty()) {
      copy = std::malloc(bytes.size());
      std::copy(bytes.begin(), bytes.end(), static_cast<char*>(copy));
    }
    zip_source_t* entry = zip_source_buffer(archive, copy, bytes.size(), copy ? 1 : 0);
    zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_UTF_8);
  }
  std::string out;
  if (zip_close(archive) == 0 && zip_source_open(buffer) == 0) {
    char chunk[4096];
    zip_int64_t got;
    while ((got = zip_source_read(buffer, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<size_t>(got));
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return out;
}
#endif

inline void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}
inline void PutBe(std::string& out, uint32_t value) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i)));
}

/// A mono 16-bit PCM WAV file of `frames` samples at `rate` (a quiet saw).
inline std::string MakeWav(int frames, int rate = 8000, int channels = 1) {
  std::string data;
  for (int i = 0; i < frames * channels; ++i) PutLe(data, static_cast<uint16_t>(static_cast<int16_t>((i % 64) * 100 - 3200)), 2);
  std::string out = "RIFF";
  PutLe(out, static_cast<uint32_t>(36 + data.size()), 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<uint32_t>(channels), 2);
  PutLe(out, static_cast<uint32_t>(rate), 4);
  PutLe(out, static_cast<uint32_t>(rate * channels * 2), 4);
  PutLe(out, static_cast<uint32_t>(channels * 2), 2);
  PutLe(out, 16, 2);
  out += "data";
  PutLe(out, static_cast<uint32_t>(data.size()), 4);
  return out + data;
}

#ifndef ORVALITH_NO_ASSET_PACKAGES
inline std::string PngChunk(const std::string& type, const std::string& body) {
  std::string out;
  PutBe(out, static_cast<uint32_t>(body.size()));
  const std::string typed = type + body;
  out += typed;
  PutBe(out, core::Crc32(typed));
  return out;
}

/// A PNG of `rows` (raw scanlines without filter bytes) of the given colour type and depth;
/// row y is written with filter y % 5, so every filter is met. `extra` goes before the data.
inline std::string MakePng(int width, int height, int colour, int depth, const std::vector<std::string>& rows,
                           const std::string& extra = {}) {
  const size_t bytesPerPixel = std::max(1, (colour == 0 || colour == 3 ? 1 : colour == 2 ? 3 : colour == 4 ? 2 : 4) * depth / 8);
  std::string raw;
  std::string previous(rows.empty() ? 0 : rows[0].size(), '\0');
  for (size_t y = 0; y < rows.size(); ++y) {
    const int filter = static_cast<int>(y % 5);
    raw.push_back(static_cast<char>(filter));
    const std::string& row = rows[y];
    for (size_t x = 0; x < row.size(); ++x) {
      const int a = x >= bytesPerPixel ? static_cast<unsigned char>(row[x - bytesPerPixel]) : 0;
      const int b = static_cast<unsigned char>(previous[x]);
      const int c = x >= bytesPerPixel ? static_cast<unsigned char>(previous[x - bytesPerPixel]) : 0;
      int predictor = 0;
      if (filter == 1) predictor = a;
      if (filter == 2) predictor = b;
      if (filter == 3) predictor = (a + b) / 2;
      if (filter == 4) {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      raw.push_back(static_cast<char>(static_cast<unsigned char>(row[x]) - predictor));
    }
    previous = row;
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  std::string header;
  PutBe(header, static_cast<uint32_t>(width));
  PutBe(header, static_cast<uint32_t>(height));
  header += static_cast<char>(depth);
  header += static_cast<char>(colour);
  header += std::string(3, '\0');
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + extra + PngChunk("IDAT", packed) + PngChunk("IEND", "");
}

/// An 8-bit RGBA PNG of a picture given as 0xAABBGGRR pixels, rows from the top.
inline std::string MakeRgbaPng(int width, int height, const std::vector<uint32_t>& pixels) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) PutLe(row, pixels[static_cast<size_t>(y * width + x)], 4);
    rows.push_back(row);
  }
  return MakePng(width, height, 6, 8, rows);
}
#endif

}  // namespace test_files
