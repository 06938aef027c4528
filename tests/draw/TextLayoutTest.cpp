#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawFakes.h"
#include "core/AllocationCounter.h"
#include "draw/TextLayout.h"

namespace {

using drawtest::HalfWidthFont;

std::vector<std::string> LinesOf(std::string_view text, const draw::LaidOut& layout,
                                 const std::vector<draw::TextLine>& lines) {
  std::vector<std::string> out;
  for (uint32_t i = 0; i < layout.lineCount; ++i) {
    const draw::TextLine& line = lines[layout.firstLine + i];
    out.emplace_back(text.substr(line.begin, line.length));
  }
  return out;
}

struct LayoutCase {
  const char* name;
  std::string text;
  int pixelSize, wrapWidth, fitHeight;
  std::vector<std::string> lines;
  int usedPixels;
};

class TextLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutCases, BreaksAndShrinksAsTheStyleAsks) {
  const LayoutCase& c = GetParam();
  HalfWidthFont font;
  draw::TextStyle style;
  style.pixelSize = c.pixelSize;
  style.wrapWidth = c.wrapWidth;
  style.fitHeight = c.fitHeight;
  std::vector<draw::TextLine> lines(3);  // lines of another text before this one's
  const draw::LaidOut layout = draw::LayOutText(c.text, style, font, lines);
  EXPECT_EQ(layout.firstLine, 3u);
  EXPECT_EQ(LinesOf(c.text, layout, lines), c.lines);
  EXPECT_EQ(layout.pixelSize, c.usedPixels);
  EXPECT_EQ(layout.lineSkip, font.LineSkip(c.usedPixels, false));
  int widest = 0;
  for (uint32_t i = 0; i < layout.lineCount; ++i) {
    const draw::TextLine& line = lines[layout.firstLine + i];
    EXPECT_EQ(line.width, font.Width(std::string_view(c.text).substr(line.begin, line.length), c.usedPixels, false));
    widest = std::max(widest, line.width);
  }
  EXPECT_EQ(layout.width, widest);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextLayoutCases,
    ::testing::Values(
        // Letters are half the glyph size wide: 10 pixels at 20.
        LayoutCase{"Paragraphs", "a\r\nbc\n\nd", 20, 0, 0, {"a", "bc", "", "d"}, 20},
        LayoutCase{"OneLineFits", "one two", 20, 100, 0, {"one two"}, 20},
        LayoutCase{"WordsWrap", "one two three", 20, 100, 0, {"one two", "three"}, 20},
        LayoutCase{"ALongWordBreaksBetweenLetters", "abcdefghijkl", 20, 50, 0, {"abcde", "fghij", "kl"}, 20},
        LayoutCase{"HangulBreaksBetweenWholeLetters", "가나다라마바", 20, 25, 0, {"가나", "다라", "마바"}, 20},
        LayoutCase{"WrappedParagraphs", "one two three\nfour", 20, 100, 0, {"one two", "three", "four"}, 20},
        // 40 -> 37 -> 34 -> 32 -> 30 -> 28 -> 26 -> 24: a line of 24 + 6 fits 30.
        LayoutCase{"BestFitShrinksBySteps", "abcd", 40, 0, 30, {"abcd"}, 24},
        LayoutCase{"BestFitStopsAtSixPixels", "abcd", 40, 0, 1, {"abcd"}, 6},
        // Shrunk to 17, "ab cd" fits its 40 pixels on one line of 21.
        LayoutCase{"ShrinkingWrapsLess", "ab cd", 20, 40, 30, {"ab cd"}, 17}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(TextLayouts, AnUnchangedTextIsMeasuredOnceAndItsColourDoesNotCount) {
  HalfWidthFont font;
  draw::TextLayouts layouts;
  draw::TextStyle style;
  style.wrapWidth = 100;
  std::vector<draw::TextLine> lines;
  const draw::LaidOut first = layouts.Get("Gold 1,234", style, font, lines);
  const int widths = font.widths;
  style.rgb = 0xFF0000;
  style.outline = true;
  style.align = draw::TextStyle::Align::Right;
  const draw::LaidOut again = layouts.Get("Gold 1,234", style, font, lines);
  EXPECT_EQ(font.widths, widths) << "nothing measured again";
  EXPECT_EQ(layouts.Measured(), 1u);
  EXPECT_EQ(again.firstLine, first.firstLine + first.lineCount) << "its lines are appended";
  EXPECT_EQ(LinesOf("Gold 1,234", again, lines), LinesOf("Gold 1,234", first, lines));
  EXPECT_EQ(again.width, first.width);

  style.pixelSize = 40;  // another size, another layout
  const draw::LaidOut larger = layouts.Get("Gold 1,234", style, font, lines);
  EXPECT_EQ(layouts.Measured(), 2u);
  EXPECT_GT(larger.width, first.width);
  style.bold = true;
  layouts.Get("Gold 1,234", style, font, lines);
  EXPECT_EQ(layouts.Measured(), 3u);
}

TEST(TextLayouts, EveryTextOfASetIsKeptUntilOthersPushItOut) {
  // One set of four: the fifth text pushes out the one used longest ago.
  HalfWidthFont font;
  draw::TextLayouts layouts(1);
  draw::TextStyle style;
  std::vector<draw::TextLine> lines;
  for (const char* t : {"a", "b", "c", "d"}) layouts.Get(t, style, font, lines);
  layouts.Get("a", style, font, lines);  // "b" is now the oldest
  layouts.Get("e", style, font, lines);
  EXPECT_EQ(layouts.Measured(), 5u);
  for (const char* t : {"a", "c", "d", "e"}) layouts.Get(t, style, font, lines);
  EXPECT_EQ(layouts.Measured(), 5u) << "a, c, d and e stayed";
  layouts.Get("b", style, font, lines);
  EXPECT_EQ(layouts.Measured(), 6u) << "b was pushed out";
}

TEST(TextLayouts, ChangingNumbersAreLaidOutWithoutAllocating) {
  HalfWidthFont font;
  draw::TextLayouts layouts;
  draw::TextStyle style;
  style.wrapWidth = 200;
  std::vector<draw::TextLine> lines;
  lines.reserve(64);
  layouts.Get("+1,234.5", style, font, lines);
  std::string number;
  number.reserve(32);
  const int64_t before = core::AllocationCounter::Count();
  for (int i = 0; i < 2000; ++i) {
    lines.clear();
    number.clear();
    number.push_back('+');
    for (int n = 1000 + i * 37; n > 0; n /= 10) number.push_back(static_cast<char>('0' + n % 10));
    const draw::LaidOut layout = layouts.Get(number, style, font, lines);
    ASSERT_EQ(layout.lineCount, 1u);
  }
  EXPECT_EQ(core::AllocationCounter::Count(), before);
  EXPECT_EQ(layouts.Measured(), 2001u);
}

}  // namespace
