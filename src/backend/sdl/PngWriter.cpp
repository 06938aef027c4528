/*
 * Builds a whole PNG in memory, then writes it in one go. Encode copies the rows behind filter
 * bytes, wraps them in a zlib stream of stored blocks closed by an Adler-32, and places that
 * between the header and end chunks, each sealed with a CRC-32. WriteFile takes an empty result as
 * failure before it opens the file, so bad arguments leave an existing file untouched.
 */
#include "backend/sdl/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/Log.h"

namespace backend {
namespace {

// Built on the first call and shared afterwards. Entry n is byte n taken through eight shift
// steps, which lets Crc32 advance a whole byte per lookup.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Most significant byte first, the order PNG fields and the zlib checksum both use.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so its start is marked after the
  // length is written.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, PngWriter::Crc32(out.data() + start, out.size() - start));
}

}  // namespace

// Inverting on entry and exit lets a long input be summed in parts: pass the result for the first
// part as `crc` for the next.
uint32_t PngWriter::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  const auto& table = CrcTable();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t PngWriter::Adler32(const uint8_t* data, size_t size, uint32_t adler) {
  uint32_t a = adler & 0xFFFF, b = adler >> 16;
  for (size_t i = 0; i < size; ++i) {
    // Reducing at every byte keeps both sums below 65521, so they cannot overflow and each fits
    // its 16-bit half of the result.
    a = (a + data[i]) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, int channels, const uint8_t* pixels, size_t stride) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || !pixels) return {};
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  if (stride < rowBytes) return {};

  // The raw image: each row starts with filter type 0 (none).
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const uint8_t* row = pixels + static_cast<size_t>(y) * stride;
    raw.insert(raw.end(), row, row + rowBytes);
  }

  // zlib stream: header, stored blocks of at most 65535 bytes, Adler-32 of the raw data.
  std::vector<uint8_t> z;
  // Five header bytes per full block; the 16 spare bytes cover the last block's header, the two
  // stream bytes and the checksum.
  z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
  // The two header bytes read as one big-endian number must divide by 31: 0x7801 is 30721, or 31 *
  // 991.
  z.push_back(0x78);
  z.push_back(0x01);
  size_t pos = 0;
  do {
    const size_t len = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + len == raw.size();
    // Bit 0 marks the final block and the zero bits above it mean "stored". The length and its
    // complement follow, low byte first. 70000 raw bytes become blocks of 65535 and 4465.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(len));
    z.push_back(static_cast<uint8_t>(len >> 8));
    z.push_back(static_cast<uint8_t>(~len));
    z.push_back(static_cast<uint8_t>(~len >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
             raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
    pos += len;
  } while (pos < raw.size());
  PutU32(z, Adler32(raw.data(), raw.size()));

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  PutU32(ihdr, static_cast<uint32_t>(width));
  PutU32(ihdr, static_cast<uint32_t>(height));
  ihdr.push_back(8);                       // bits per channel
  ihdr.push_back(channels == 4 ? 6 : 2);   // colour type: RGBA or RGB
  ihdr.push_back(0);                       // deflate
  ihdr.push_back(0);                       // adaptive filtering
  ihdr.push_back(0);                       // not interlaced
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", {});
  return png;
}

bool PngWriter::WriteFile(const std::string& path, int width, int height, int channels, const uint8_t* pixels,
                          size_t stride) {
  const std::vector<uint8_t> png = Encode(width, height, channels, pixels, stride);
  if (png.empty()) {
    core::LogError("PngWriter.WriteFile():: no image to write to " + path);
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    core::LogError("PngWriter.WriteFile():: cannot open " + path);
    return false;
  }
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Closing flushes buffered bytes, so a full disk may only show here; the file is closed even
  // after a short write.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) core::LogError("PngWriter.WriteFile():: cannot write " + path);
  return ok && closed;
}

}  // namespace backend
