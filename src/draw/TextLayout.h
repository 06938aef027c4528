#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace draw {

class FontMetrics;

/// How one text is laid out and coloured, in output pixels.
struct TextStyle {
  enum class Align : uint8_t { Left, Center, Right };
  int pixelSize = 28;
  uint32_t rgb = 0xFFFFFF;  // 0xRRGGBB; alpha is applied when drawing
  bool bold = false;
  bool outline = false;
  uint32_t outlineRgb = 0;
  int outlinePixels = 1;
  Align align = Align::Center;
  int wrapWidth = 0;  // break lines wider than this; 0 never breaks
  int fitHeight = 0;  // shrink the size until the lines fit this height; 0 never shrinks
};

/// One laid-out line: the bytes [begin, begin + length) of the text and their width at the
/// size the text was laid out at.
struct TextLine {
  uint32_t begin = 0, length = 0;
  int width = 0;
};

/// A text laid out: the glyph size used (smaller than asked when a best-fit text shrank), the
/// line height, the width of the widest line, and where its lines are in a list of lines.
struct LaidOut {
  int pixelSize = 0, lineSkip = 0, width = 0;
  uint32_t firstLine = 0, lineCount = 0;
  int Height() const { return lineSkip * static_cast<int>(lineCount); }
};

/// Breaks `text` into lines as `style` asks: at "\n" (a "\r" before it dropped), between words
/// where a line would pass `wrapWidth`, and between letters where one word alone passes it; a
/// best-fit text (`fitHeight`) is shrunk by steps of a twelfth, down to 6 pixels, until its
/// lines fit. The lines are appended to `lines` (which is kept, so a warm list allocates
/// nothing); every line is a part of `text` itself.
LaidOut LayOutText(std::string_view text, const TextStyle& style, FontMetrics& metrics, std::vector<TextLine>& lines);

/// Texts laid out lately, kept so an unchanged text is not measured again: a fixed number of
/// entries in sets of four, each entry's storage kept when it takes another text, so once warm
/// a look-up allocates nothing (texts longer than an entry has held grow it once).
class TextLayouts {
 public:
  explicit TextLayouts(size_t sets = 128);
  /// The layout of `text` in `style`, its lines appended to `lines`.
  LaidOut Get(std::string_view text, const TextStyle& style, FontMetrics& metrics, std::vector<TextLine>& lines);
  void Clear();
  /// How many look-ups missed (texts measured).
  size_t Measured() const { return measured; }

 private:
  static constexpr size_t Ways = 4;
  struct Entry {
    uint64_t hash = 0, lastUse = 0;
    bool used = false;
    std::string text;
    int pixelSize = 0, wrapWidth = 0, fitHeight = 0;
    bool bold = false;
    LaidOut layout;  // firstLine 0: into `lines`
    std::vector<TextLine> lines;
  };
  std::vector<Entry> entries;  // set s holds entries [s * Ways, (s + 1) * Ways)
  uint64_t clock = 0;
  size_t measured = 0;
};

}  // namespace draw
