#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backend/sdl/Compositor.h"
#include "backend/sdl/CompositorText.h"
#include "backend/sdl/FontLocator.h"
#include "backend/text/GlyphCache.h"
#include "core/AllocationCounter.h"
#include "draw/DrawList.h"

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A number as a score shows it, "+" first.
std::string Signed(int n) {
  std::string s = std::to_string(n);
  s.insert(s.begin(), '+');
  return s;
}

// A text laid out by the cache at `pixelSize`, placed with its top-left at (left, top).
struct LaidText {
  std::string text;
  std::vector<draw::TextLine> lines;
  draw::TextItem item;

  LaidText() = default;
  LaidText(backend::GlyphCache& glyphs, const std::string& value, int pixelSize, bool outline = false, float left = 8,
           float top = 8) {
    Lay(glyphs, value, pixelSize, outline, left, top);
  }
  /// Lays `value` out anew, in the storage kept.
  void Lay(backend::GlyphCache& glyphs, const std::string& value, int pixelSize, bool outline, float left, float top) {
    text.assign(value);
    lines.clear();
    item.text = text;
    item.style.pixelSize = pixelSize;
    item.style.outline = outline;
    item.style.outlinePixels = 2;
    item.style.align = draw::TextStyle::Align::Left;
    item.left = left;
    item.top = top;
    item.layout = draw::LayOutText(text, item.style, glyphs, lines);
  }
};

// Every channel of the coverage of a placed glyph's image, summed: what it shows.
uint64_t Shown(const backend::GlyphCache& glyphs, const backend::PlacedGlyph& g) {
  const backend::GlyphPage& page = glyphs.Page(g.image->page);
  uint64_t sum = 0;
  for (int y = 0; y < g.image->h; ++y)
    for (int x = 0; x < g.image->w; ++x)
      sum += page.pixels[static_cast<size_t>(g.image->y + y) * static_cast<size_t>(page.width) +
                         static_cast<size_t>(g.image->x + x)] >> 24;
  return sum;
}

class Glyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    files = backend::FontLocator::Find();
    if (!files.Found()) GTEST_SKIP() << "no font with Hangul installed";
  }
  backend::FontFiles files;
};

// The page cuts the installed fonts down to the game's characters (scripts/web_assets.py, the
// same options here) and hands the bytes over; the desktop reads the files. Both measure every
// text alike and draw the same pixels, so a text takes the same room and looks the same
// everywhere.
TEST_F(Glyphs, TheDesktopsFilesAndThePagesCutFontsMeasureAndDrawAlike) {
  const std::vector<std::string> texts = {"Orvalith", "Gold 1,234,567", "+98,765.4", "마법 강화 Lv. 12",
                                          "오르발리스의 모험", "AVATAR WAVE Tj"};
  const std::string dir = testing::TempDir() + "glyphs-page-fonts";
  std::system(("mkdir -p '" + dir + "'").c_str());
  {
    std::ofstream chars(dir + "/chars.txt");
    for (const std::string& t : texts) chars << t;
  }
  const auto cut = [&](const std::string& from, const std::string& to) {
    const std::string command = "pyftsubset '" + from + "' --text-file='" + dir + "/chars.txt' --output-file='" + dir +
                                "/" + to + "' --layout-features=kern --no-hinting --desubroutinize 2>/dev/null";
    return std::system(command.c_str()) == 0;
  };
  if (!cut(files.regular, "regular.ttf")) GTEST_SKIP() << "pyftsubset (fonttools) is not installed";
  ASSERT_TRUE(files.bold.empty() || cut(files.bold, "bold.ttf"));

  backend::GlyphCache desktop, page;
  ASSERT_TRUE(desktop.LoadFiles(files.regular, files.bold));
  ASSERT_TRUE(page.Load(ReadWhole(dir + "/regular.ttf"), files.bold.empty() ? "" : ReadWhole(dir + "/bold.ttf")));
  for (const std::string& t : texts)
    for (int size : {11, 20, 28, 41, 64})
      for (bool bold : {false, true}) {
        EXPECT_EQ(page.LineSkip(size, bold), desktop.LineSkip(size, bold)) << size;
        EXPECT_EQ(page.Width(t, size, bold), desktop.Width(t, size, bold)) << t << " at " << size << (bold ? " bold" : "");
      }

  // The same texts drawn, outlined and not, in one frame each.
  const auto draw = [&](backend::GlyphCache& glyphs) {
    backend::Compositor compositor;
    compositor.SetThreads(1);
    backend::CompositorText drawer(compositor, glyphs);
    compositor.Begin(640, 480);
    compositor.Fill(0, 0, 640, 480, {40, 60, 80, 255});
    compositor.SetClip(0, 0, 640, 480);
    glyphs.BeginFrame();
    float top = 4;
    std::vector<LaidText> laid;
    laid.reserve(texts.size() * 2);
    for (const std::string& t : texts)
      for (bool outline : {false, true}) {
        laid.emplace_back(glyphs, t, 26, outline, 6, top);
        laid.back().item.style.outlineRgb = 0x102030;
        laid.back().item.style.rgb = 0xFFE060;
        EXPECT_TRUE(drawer.Draw(laid.back().item, laid.back().lines.data())) << t;
        top += 38;
      }
    compositor.Finish();
    return std::vector<uint32_t>(compositor.Pixels(), compositor.Pixels() + 640 * 480);
  };
  const std::vector<uint32_t> a = draw(desktop), b = draw(page);
  size_t differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
  EXPECT_EQ(differ, 0u) << "pixels that differ";
}

// Each glyph lands where the layout measured it: the line's glyphs, advance after advance,
// end at the width the draw list laid the line out with, in English and in Korean; and a
// counter keeps its width as its digits change (the font's digits share one advance).
TEST_F(Glyphs, GlyphsLandWhereTheLayoutMeasuredThemAndACounterKeepsItsWidth) {
  backend::GlyphCache glyphs;
  ASSERT_TRUE(glyphs.LoadFiles(files.regular, files.bold));
  glyphs.BeginFrame();
  for (const char* t : {"Orvalith", "오르발리스", "마법 강화 Lv. 12", "1,234,567"})
    for (int size : {14, 28, 50}) {
      LaidText laid(glyphs, t, size);
      std::vector<backend::PlacedGlyph> placed;
      ASSERT_TRUE(glyphs.Place(laid.item, laid.lines.data(), placed)) << t;
      ASSERT_EQ(laid.item.layout.lineCount, 1u);
      // Every glyph's shown pixels lie within the laid-out line, bar the overhang of its edges.
      for (const backend::PlacedGlyph& g : placed) {
        EXPECT_GT(Shown(glyphs, g), 0u) << t;
        EXPECT_GE(g.x + static_cast<float>(g.image->left), 8.f - static_cast<float>(size) / 10) << t;
        EXPECT_LE(g.x + static_cast<float>(g.image->right),
                  8.f + static_cast<float>(laid.item.layout.width) + static_cast<float>(size) / 10)
            << t << " at " << size;
        EXPECT_GE(g.y + static_cast<float>(g.image->top), 8.f) << t;
        EXPECT_LE(g.y + static_cast<float>(g.image->bottom), 8.f + static_cast<float>(laid.item.layout.lineSkip)) << t;
      }
      // The last glyph starts where the width, less its advance, puts it.
      EXPECT_NEAR(placed.back().x + static_cast<float>(placed.back().image->w),
                  8.f + static_cast<float>(laid.item.layout.width), static_cast<float>(size) / 4)
          << t << " at " << size;
    }
  for (bool bold : {false, true})
    for (int size : {12, 24, 36, 48, 72}) {
      const int width = glyphs.Width("0,000,000", size, bold);
      for (const char* counter : {"1,111,111", "8,888,888", "4,071,925", "9,999,999"})
        EXPECT_EQ(glyphs.Width(counter, size, bold), width) << counter << " at " << size;
    }
}

// The pages stay within their bound of bytes: a glyph that fits no page takes the least
// recently used page that this frame has not drawn from, whose glyphs are then made again when
// shown; a frame that needs more than the bound keeps every glyph it placed intact, and the
// pages past the bound go once a frame no longer uses them.
TEST_F(Glyphs, PagesStayWithinTheirBoundDroppingTheLeastRecentlyUsed) {
  constexpr int Side = 128;
  constexpr size_t PageBytes = Side * Side * 4 + Side * Side / 16 * 4;
  backend::GlyphCache glyphs(2 * PageBytes, Side);
  ASSERT_TRUE(glyphs.LoadFiles(files.regular, files.bold));
  const auto place = [&](const std::string& t) {
    LaidText laid(glyphs, t, 40);
    std::vector<backend::PlacedGlyph> placed;
    glyphs.Place(laid.item, laid.lines.data(), placed);
    return placed;
  };
  // Eight glyphs each, a few pages of them all: more than the bound holds.
  const std::vector<std::string> sets = {"ABCDEFGH", "IJKLMNOP", "QRSTUVWX", "YZabcdef",
                                         "ghijklmn", "opqrstuv", "wxyz0123", "456789#%"};
  size_t made = 0;
  for (const std::string& t : sets) {
    glyphs.BeginFrame();
    place(t);
    EXPECT_EQ(glyphs.RenderCount(), made + 8) << t;
    made = glyphs.RenderCount();
    EXPECT_LE(glyphs.ByteCount(), glyphs.MaxBytes()) << t;
  }
  // The latest glyphs are kept; the first ones were dropped and are made again.
  glyphs.BeginFrame();
  place(sets.back());
  EXPECT_EQ(glyphs.RenderCount(), made);
  glyphs.BeginFrame();
  place(sets.front());
  EXPECT_EQ(glyphs.RenderCount(), made + 8);
  EXPECT_LE(glyphs.ByteCount(), glyphs.MaxBytes());

  // One frame of every set: nothing it drew from is dropped while it lasts.
  glyphs.BeginFrame();
  std::vector<std::pair<backend::PlacedGlyph, uint64_t>> drawn;
  for (const std::string& t : sets)
    for (const backend::PlacedGlyph& g : place(t)) drawn.emplace_back(g, Shown(glyphs, g));
  EXPECT_EQ(drawn.size(), 64u);
  EXPECT_GT(glyphs.ByteCount(), glyphs.MaxBytes());
  for (const auto& [g, shown] : drawn) EXPECT_EQ(Shown(glyphs, g), shown);
  // The next frame keeps them (the screen may show them again); once a frame has not used
  // them, they go.
  glyphs.BeginFrame();
  const size_t kept = glyphs.RenderCount();
  place(sets.front());
  place(sets.back());
  EXPECT_EQ(glyphs.RenderCount(), kept);
  glyphs.BeginFrame();
  place(sets.back());
  EXPECT_EQ(glyphs.RenderCount(), kept);
  glyphs.BeginFrame();
  EXPECT_LE(glyphs.ByteCount(), glyphs.MaxBytes());
  place(sets.back());
  EXPECT_EQ(glyphs.RenderCount(), kept) << "the glyphs in use are the ones kept";
}

// Drawn from kept glyphs, a frame of changing numbers places and composes them without a heap
// allocation, outlined or not, with the same work buffers.
TEST_F(Glyphs, PlacingAndComposingKeptGlyphsAllocatesNothing) {
  backend::GlyphCache glyphs;
  ASSERT_TRUE(glyphs.LoadFiles(files.regular, files.bold));
  backend::Compositor compositor;
  compositor.SetThreads(1);
  backend::CompositorText drawer(compositor, glyphs);
  LaidText laid[2];
  const auto frame = [&](int n) {
    compositor.Begin(320, 200);
    compositor.SetClip(0, 0, 320, 200);
    glyphs.BeginFrame();
    drawer.BeginFrame();
    laid[0].Lay(glyphs, std::to_string(100000 + n), 24, false, 4, 4);
    laid[1].Lay(glyphs, Signed(7000 + 3 * n), 40, true, 4, 60);
    for (const LaidText& t : laid) EXPECT_TRUE(drawer.Draw(t.item, t.lines.data()));
    compositor.Finish();
  };
  for (int n = 0; n < 40; ++n) frame(n);
  const size_t made = glyphs.RenderCount();
  const int64_t before = core::AllocationCounter::Count();
  for (int n = 40; n < 400; ++n) frame(n);
  // The strings above fit in place and the line vectors are kept: only what the glyphs and
  // the compositor cost counts.
  EXPECT_EQ(core::AllocationCounter::Count() - before, 0);
  EXPECT_EQ(glyphs.RenderCount(), made);
}

}  // namespace

namespace {

// The software renderers keep each text composed: the fill over the outline in one picture,
// so a fading outlined text fades whole (its outline does not darken the fill), and the kept
// pictures stay within their bound of bytes however many numbers come and go.
TEST_F(Glyphs, ComposedTextsFadeWholeAndStayWithinTheirBound) {
  backend::GlyphCache glyphs;
  ASSERT_TRUE(glyphs.LoadFiles(files.regular, files.bold));
  constexpr size_t Bound = size_t{96} << 10;
  backend::Compositor compositor;
  compositor.SetThreads(1);
  backend::CompositorText texts(compositor, glyphs, Bound, 64);
  LaidText laid;
  const auto frame = [&](const std::string& value, uint8_t alpha) {
    compositor.Begin(400, 120);
    compositor.Fill(0, 0, 400, 120, {100, 100, 100, 255});
    compositor.SetClip(0, 0, 400, 120);
    glyphs.BeginFrame();
    texts.BeginFrame();
    laid.Lay(glyphs, value, 60, true, 10, 10);
    laid.item.style.rgb = 0xFFFFFF;
    laid.item.style.outlineRgb = 0x000000;
    laid.item.style.outlinePixels = 3;
    laid.item.alpha = alpha;
    EXPECT_TRUE(texts.Draw(laid.item, laid.lines.data()));
    compositor.Finish();
  };
  frame("IIII", 128);
  // Inside the strokes the fill alone shows, half over the grey: (255 + 100) / 2 (an outline
  // faded under it apart would darken it to about 152).
  int inside = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 400; ++x) {
      const uint32_t p = compositor.Pixels()[static_cast<size_t>(y) * 400 + static_cast<size_t>(x)];
      const int r = static_cast<int>((p >> 16) & 0xFF);
      if (r >= 176) ++inside;
    }
  EXPECT_GT(inside, 200) << "the faded fill";
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 400; ++x) {
      const uint32_t p = compositor.Pixels()[static_cast<size_t>(y) * 400 + static_cast<size_t>(x)];
      EXPECT_LE(static_cast<int>((p >> 16) & 0xFF), 178) << x << "," << y << ": nothing brighter than the fill at half";
    }
  size_t most = 0;
  for (int n = 0; n < 300; ++n) {
    frame(std::to_string(1000 + n * 7919), 255);
    most = std::max(most, texts.TextCount());
    EXPECT_LE(texts.ByteCount(), Bound) << n;
  }
  EXPECT_EQ(texts.ComposedCount(), 301u);
  EXPECT_LE(most, 64u);
}

}  // namespace
