// Draws pictures of the sprite library onto one contact sheet PNG for review.
//   art_sheet OUT.png PREFIX [CELL] [COLUMNS] [FIRST] [COUNT]
//   art_sheet OUT.png --battle     a mock battle screen built from the pictures
// Every library name that starts with PREFIX (or, from FIRST, COUNT of them) is drawn into a
// CELL x CELL square (default 160) over a neutral checker, COLUMNS per row (default 10).
// Draw times go to standard output.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "backend/sdl/art/SpriteLibrary.h"

namespace {

// The CRC-32 that PNG chunks carry, taken a byte at a time from a table built on first use. The
// value is inverted on entry and on return, so a result passed back in as crc continues the sum
// over further data.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      // Each step drops one bit and mixes in the polynomial if that bit was set. Entry 128 shifts
      // down to 1 in seven steps, and the eighth turns it into 0xEDB88320.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Highest byte first, as PNG fields and the zlib checksum need: 720 goes out as 00 00 02 D0.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  // Marks the place after the length, because the checksum covers type and data but not the
  // length. It is an offset, as the inserts may move the buffer.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

// RGBA8 rows to a PNG file: zlib stream of stored (uncompressed) deflate blocks.
bool WritePng(const char* path, int w, int h, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(h) * (w * 4 + 1));
  for (int y = 0; y < h; ++y) {
    // Each row starts with its filter byte; 0 means the bytes are stored as they are.
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + static_cast<size_t>(y) * w * 4,
               rgba.begin() + static_cast<size_t>(y + 1) * w * 4);
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  // The two Adler-32 sums, taken over the bytes before they are packed. Reducing at each step
  // keeps them within 16 bits for the trailer.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes. The 1280 x 720 battle has 720 rows of 5121 bytes,
  // 3687120 in all, which makes 56 full blocks and one of 17160. The test for pos == 0 gives empty
  // input its one closing block.
  for (size_t pos = 0; pos < raw.size() || pos == 0;) {
    size_t len = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + len >= raw.size();
    // The lowest bit marks the final block and the zero type bits mean stored. Length and its
    // complement follow, low byte first.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(len));
    z.push_back(static_cast<uint8_t>(len >> 8));
    z.push_back(static_cast<uint8_t>(~len));
    z.push_back(static_cast<uint8_t>(~len >> 8));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + len);
    pos += len;
    if (last) break;
  }
  Put32(z, (b << 16) | a);
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, static_cast<uint32_t>(w));
  Put32(ihdr, static_cast<uint32_t>(h));
  // Bit depth 8 and colour type 6 (RGBA), then the standard compression and filter methods and no
  // interlacing.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // The close comes first in the test so that it happens after a short write too. It can fail by
  // itself when buffered bytes do not reach the disk.
  return std::fclose(f) == 0 && ok;
}

// Straight-alpha RGBA8 image that pictures are pasted onto, scaled about their centre.
struct Screen {
  int w, h;
  std::vector<uint8_t> px;
  Screen(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0) {}

  // Walks the target pixels and looks up the nearest source pixel for each, so enlarging leaves no
  // holes. The centre is in screen pixels, parts outside the screen are cut off, and a null
  // picture draws nothing.
  void Paste(const art::Picture* pic, float cx, float cy, float scale, float opacity = 1) {
    if (!pic) return;
    int dw = static_cast<int>(pic->width * scale), dh = static_cast<int>(pic->height * scale);
    int x0 = static_cast<int>(cx - dw / 2.0f), y0 = static_cast<int>(cy - dh / 2.0f);
    for (int y = 0; y < dh; ++y) {
      // The min guards the last row against rounding in the division. A picture 40 high at scale
      // 1.5 covers 60 rows, and row 59 reads source row 39.
      int sy = std::min(pic->height - 1, static_cast<int>(y / scale)), dy = y0 + y;
      if (dy < 0 || dy >= h) continue;
      for (int x = 0; x < dw; ++x) {
        int sx = std::min(pic->width - 1, static_cast<int>(x / scale)), dx = x0 + x;
        if (dx < 0 || dx >= w) continue;
        uint8_t b[4];
        std::memcpy(b, &pic->rgba[static_cast<size_t>(sy) * pic->width + sx], 4);
        float a = b[3] / 255.0f * opacity;
        uint8_t* d = &px[(static_cast<size_t>(dy) * w + dx) * 4];
        // Source over target with straight alpha: colours are weighted by their alphas and divided
        // by the joint alpha again. 200 at half alpha over an opaque 100 gives 150. Where both are
        // clear the joint alpha is 0, and the colour is set to 0 instead of dividing.
        float da = d[3] / 255.0f, oa = a + da * (1 - a);
        for (int c = 0; c < 3; ++c)
          d[c] = static_cast<uint8_t>(oa > 0 ? (b[c] * a + d[c] * da * (1 - a)) / oa + 0.5f : 0);
        d[3] = static_cast<uint8_t>(oa * 255 + 0.5f);
      }
    }
  }
};

// Canvas units (centre origin, y up) to screen pixels.
float Sx(float x) { return 640 + x; }
// Canvas y grows upwards and screen y downwards: -250 lands on row 610.
float Sy(float y) { return 360 - y; }

int MockBattle(const char* out) {
  art::SpriteLibrary lib;
  // Sx and Sy hold half of this size as their origin, so the three change together.
  Screen s(1280, 720);
  s.Paste(lib.Get("Background_Battle"), 640, 360, 1);
  // Heroes at their places around the wizard; the monster on the right.
  const float places[10][2] = {{-212, 50},  {-309, 167}, {-160, -81},  {-275, -66}, {-351, -164},
                               {-422, 121}, {-209, 180}, {-212, -166}, {-299, 68},  {-576, 51}};
  s.Paste(lib.Get("Shadow"), Sx(-420), Sy(-250), 1.4f);
  s.Paste(lib.Get("Wizard_Aura"), Sx(-420), Sy(-130), 1.3f, 0.8f);
  s.Paste(lib.Get("Wizard_Idle"), Sx(-420), Sy(-130), 1.2f);
  // The offsets stand outside Sx and Sy, so they are screen pixels: 62 to the right and 88 up.
  s.Paste(lib.Get("Wizard_EnergyBall"), Sx(-420) + 62, Sy(-130) - 88, 0.22f);
  for (int i = 0; i < 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Hero_%02d", i + 1);
    // The 60 is taken off in canvas units and so moves the hero down. The first one, at -212, 50,
    // is centred on pixel 578, 370.
    s.Paste(lib.Get(name), Sx(places[i][0]) + 150, Sy(places[i][1] - 60), 0.55f);
  }
  s.Paste(lib.Get("Shadow"), Sx(440), Sy(-210), 2.2f);
  s.Paste(lib.Get("Monster_65"), Sx(440), Sy(0), 1.6f);
  s.Paste(lib.Get("Magic_37"), Sx(120), Sy(20), 0.6f);
  s.Paste(lib.Get("HeroMagic_02"), Sx(0), Sy(80), 0.6f);
  s.Paste(lib.Get("Spark"), Sx(330), Sy(40), 1);
  s.Paste(lib.Get("Item_01"), Sx(300), Sy(-220), 0.7f);
  s.Paste(lib.Get("Item_02"), Sx(360), Sy(-250), 0.7f);
  // Interface: health bar, gold counter, bottom buttons.
  s.Paste(lib.Get("Bar_Back"), 900, 40, 1);
  // Pasted after the back, since later pictures cover earlier ones.
  s.Paste(lib.Get("Bar_Fill"), 900, 40, 1);
  s.Paste(lib.Get("Icon_Gold"), 60, 40, 0.6f);
  s.Paste(lib.Get("Icon_Crystal"), 60, 100, 0.6f);
  const char* icons[] = {"Icon_Upgrade", "Icon_Achievements", "Icon_Items",
                         "Icon_Magics",  "Icon_Heroes",       "Icon_Monsters"};
  for (int i = 0; i < 6; ++i) {
    s.Paste(lib.Get("Button_Round"), 420 + i * 90, 670, 0.7f);
    s.Paste(lib.Get(icons[i]), 420 + i * 90, 666, 0.6f);
  }
  s.Paste(lib.Get("Badge"), 452, 640, 0.6f);
  s.Paste(lib.Get("Icon_PowerStone"), 1220, 300, 0.6f);
  s.Paste(lib.Get("Icon_HeroStone"), 1220, 370, 0.6f);
  s.Paste(lib.Get("Icon_SuperAutoFire"), 1220, 440, 0.6f);
  return WritePng(out, s.w, s.h, s.px) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Tested first, as --battle would otherwise be taken for a prefix.
  if (argc == 3 && std::strcmp(argv[2], "--battle") == 0) return MockBattle(argv[1]);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT.png PREFIX [CELL] [COLUMNS]\n", argv[0]);
    return 2;
  }
  const std::string prefix = argv[2];
  // atoi gives 0 for text that is no number; the floor of 16 then still leaves room inside the 4
  // pixel margin.
  const int cell = argc > 3 ? std::max(16, std::atoi(argv[3])) : 160;
  const int columns = argc > 4 ? std::max(1, std::atoi(argv[4])) : 10;
  std::vector<std::string> names;
  for (const auto& n : art::SpriteLibrary::Names())
    if (n.compare(0, prefix.size(), prefix) == 0) names.push_back(n);
  if (argc > 5) {
    // Counts within the names that matched the prefix. Both ends are held to the list: with 30
    // names, FIRST 25 and COUNT 10 leave the last five. A FIRST past the end leaves none, which
    // the next check reports.
    size_t first = std::min(names.size(), static_cast<size_t>(std::max(0, std::atoi(argv[5]))));
    size_t count = argc > 6 ? static_cast<size_t>(std::max(0, std::atoi(argv[6]))) : names.size();
    names = std::vector<std::string>(names.begin() + first, names.begin() + std::min(names.size(), first + count));
  }
  if (names.empty()) {
    std::fprintf(stderr, "no picture starts with %s\n", prefix.c_str());
    return 1;
  }
  // Few names make a narrower sheet. The list is not empty here, so the division below is by at
  // least 1; 23 names in 10 columns round up to 3 rows.
  const int cols = std::min<int>(columns, static_cast<int>(names.size()));
  const int rows = (static_cast<int>(names.size()) + cols - 1) / cols;
  const int w = cols * cell, h = rows * cell;
  std::vector<uint8_t> sheet(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool dark = ((x / 16) + (y / 16)) % 2;
      uint8_t v = dark ? 150 : 175;
      uint8_t* p = &sheet[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = v;
      p[1] = static_cast<uint8_t>(v + 8);
      p[2] = static_cast<uint8_t>(v + 14);
      // The sheet is opaque from the start, so the blend further down needs the picture's alpha
      // alone.
      p[3] = 255;
    }
  art::SpriteLibrary library;
  double worst = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    auto t0 = std::chrono::steady_clock::now();
    const art::Picture* pic = library.Get(names[i]);
    // Taken right after Get, so scaling and printing do not count; a missing picture's lookup
    // still counts towards the worst time.
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    worst = std::max(worst, ms);
    if (!pic) {
      std::printf("%-24s missing\n", names[i].c_str());
      continue;
    }
    std::printf("%-24s %4dx%-4d %7.2f ms\n", names[i].c_str(), pic->width, pic->height, ms);
    // Fit into the cell keeping the aspect ratio; area sampling when shrinking.
    float scale = std::min(static_cast<float>(cell - 4) / pic->width, static_cast<float>(cell - 4) / pic->height);
    // At least one pixel each way, so a very thin picture still shows. In a 160 cell, 320 x 200
    // becomes 156 x 97.
    int dw = std::max(1, static_cast<int>(pic->width * scale)), dh = std::max(1, static_cast<int>(pic->height * scale));
    int ox = static_cast<int>(i % cols) * cell + (cell - dw) / 2,
        oy = static_cast<int>(i / cols) * cell + (cell - dh) / 2;
    for (int y = 0; y < dh; ++y)
      for (int x = 0; x < dw; ++x) {
        // The source columns this pixel covers, end excluded. From 300 wide to 150, pixel 10
        // averages columns 20 and 21; from 50 to 150 the span would be empty, and the max keeps
        // column 3.
        int sx0 = x * pic->width / dw, sx1 = std::max(sx0 + 1, (x + 1) * pic->width / dw);
        int sy0 = y * pic->height / dh, sy1 = std::max(sy0 + 1, (y + 1) * pic->height / dh);
        float acc[4] = {0, 0, 0, 0};
        int n = 0;
        for (int sy = sy0; sy < sy1; ++sy)
          for (int sx = sx0; sx < sx1; ++sx, ++n) {
            uint8_t b[4];
            std::memcpy(b, &pic->rgba[static_cast<size_t>(sy) * pic->width + sx], 4);
            float al = b[3] / 255.0f;
            // Weighted by alpha, so the hidden colour of clear pixels does not bleed into the
            // edges.
            for (int c = 0; c < 3; ++c) acc[c] += b[c] * al;
            acc[3] += al;
          }
        // Coverage is the mean over all pixels read, while the colour below is divided by the
        // alpha sum. An opaque 200 beside a clear pixel gives colour 200 at half coverage, which
        // over 150 comes to 175.
        float al = acc[3] / n;
        uint8_t* p = &sheet[(static_cast<size_t>(oy + y) * w + ox + x) * 4];
        for (int c = 0; c < 3; ++c) {
          float src = acc[3] > 0 ? acc[c] / acc[3] : 0;
          p[c] = static_cast<uint8_t>(src * al + p[c] * (1 - al) + 0.5f);
        }
      }
  }
  std::printf("worst %.2f ms\n", worst);
  if (!WritePng(argv[1], w, h, sheet)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
