#include "draw/TextLayout.h"

#include <algorithm>

#include "draw/FontMetrics.h"
#include "engine/Text.h"

namespace draw {
namespace {

size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// The lines of `text` at one glyph size, as offsets into it.
void BreakLines(std::string_view text, int pixelSize, bool bold, int wrapWidth, FontMetrics& metrics,
                std::vector<TextLine>& lines) {
  auto width = [&](size_t begin, size_t end) {
    return end > begin ? metrics.Width(text.substr(begin, end - begin), pixelSize, bold) : 0;
  };
  auto push = [&](size_t begin, size_t end) {
    lines.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin), 0});
  };
  size_t start = 0;
  while (start <= text.size()) {
    const size_t nl = text.find('\n', start);
    size_t paragraphEnd = nl == std::string_view::npos ? text.size() : nl;
    if (paragraphEnd > start && text[paragraphEnd - 1] == '\r') --paragraphEnd;
    if (wrapWidth <= 0) {
      push(start, paragraphEnd);
    } else {
      // The line being filled is text[lineBegin, lineEnd). Words are split at single spaces,
      // so a line and the next word joined are the text from the line's start to the word's end.
      size_t lineBegin = start, lineEnd = start;
      size_t pos = start;
      while (pos < paragraphEnd) {
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos || end > paragraphEnd) end = paragraphEnd;
        const bool lineEmpty = lineEnd == lineBegin;
        const size_t joinedBegin = lineEmpty ? pos : lineBegin;
        if (lineEmpty || width(joinedBegin, end) <= wrapWidth) {
          lineBegin = joinedBegin;
          lineEnd = end;
        } else {
          push(lineBegin, lineEnd);
          lineBegin = pos;
          lineEnd = end;
        }
        // A word wider than the whole line breaks between its letters.
        while (width(lineBegin, lineEnd) > wrapWidth) {
          size_t cut = lineBegin, next = lineBegin;
          while (next < lineEnd) {
            const size_t length = CodePointLength(static_cast<unsigned char>(text[next]));
            if (cut > lineBegin && width(lineBegin, std::min(next + length, lineEnd)) > wrapWidth) break;
            next = std::min(next + length, lineEnd);
            cut = next;
          }
          if (cut >= lineEnd) break;
          push(lineBegin, cut);
          lineBegin = cut;
        }
        pos = end + 1;
      }
      push(lineBegin, lineEnd);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

uint64_t Hash(std::string_view text, const TextStyle& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  for (uint64_t v : {static_cast<uint64_t>(s.pixelSize), static_cast<uint64_t>(s.wrapWidth),
                     static_cast<uint64_t>(s.fitHeight), static_cast<uint64_t>(s.bold), static_cast<uint64_t>(s.fitWidth),
                     static_cast<uint64_t>(s.minPixelSize)})
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

LaidOut LayOutText(std::string_view text, const TextStyle& style, FontMetrics& metrics, std::vector<TextLine>& lines) {
  LaidOut out;
  out.firstLine = static_cast<uint32_t>(lines.size());
  const int floor = std::max(1, std::min(style.minPixelSize, style.pixelSize));
  const int size = engine::Text::FitSize(style.pixelSize, floor, [&](int candidate) {
    lines.resize(out.firstLine);
    out.lineSkip = metrics.LineSkip(candidate, style.bold);
    BreakLines(text, candidate, style.bold, style.wrapWidth, metrics, lines);
    const int height = out.lineSkip * static_cast<int>(lines.size() - out.firstLine);
    if (style.fitHeight > 0 && height > style.fitHeight) return false;
    if (style.fitWidth > 0)
      for (size_t i = out.firstLine; i < lines.size(); ++i)
        if (lines[i].length && metrics.Width(text.substr(lines[i].begin, lines[i].length), candidate, style.bold) > style.fitWidth)
          return false;
    return true;
  });
  out.pixelSize = size;
  out.lineCount = static_cast<uint32_t>(lines.size()) - out.firstLine;
  for (size_t i = out.firstLine; i < lines.size(); ++i) {
    TextLine& line = lines[i];
    line.width = line.length ? metrics.Width(text.substr(line.begin, line.length), size, style.bold) : 0;
    out.width = std::max(out.width, line.width);
  }
  return out;
}

TextLayouts::TextLayouts(size_t sets) : entries(std::max<size_t>(sets, 1) * Ways) {
  // Room for the usual numbers and labels from the start (a Korean label of twenty letters, a
  // text of four lines), so texts changing every frame rarely grow an entry.
  for (Entry& e : entries) {
    e.text.reserve(64);
    e.lines.reserve(4);
  }
}

void TextLayouts::Clear() {
  for (Entry& e : entries) e.used = false;
}

LaidOut TextLayouts::Get(std::string_view text, const TextStyle& style, FontMetrics& metrics,
                         std::vector<TextLine>& lines) {
  const uint64_t hash = Hash(text, style);
  const size_t set = static_cast<size_t>(hash % (entries.size() / Ways)) * Ways;
  ++clock;
  Entry* oldest = &entries[set];
  for (size_t i = set; i < set + Ways; ++i) {
    Entry& e = entries[i];
    if (e.used && e.hash == hash && e.pixelSize == style.pixelSize && e.wrapWidth == style.wrapWidth &&
        e.fitHeight == style.fitHeight && e.fitWidth == style.fitWidth && e.minPixelSize == style.minPixelSize &&
        e.bold == style.bold && e.text == text) {
      e.lastUse = clock;
      LaidOut out = e.layout;
      out.firstLine = static_cast<uint32_t>(lines.size());
      lines.insert(lines.end(), e.lines.begin(), e.lines.end());
      return out;
    }
    if (!e.used || (oldest->used && e.lastUse < oldest->lastUse)) oldest = &e;
  }
  ++measured;
  Entry& e = *oldest;
  e.used = true;
  e.hash = hash;
  e.lastUse = clock;
  e.text.assign(text.data(), text.size());
  e.pixelSize = style.pixelSize;
  e.wrapWidth = style.wrapWidth;
  e.fitHeight = style.fitHeight;
  e.fitWidth = style.fitWidth;
  e.minPixelSize = style.minPixelSize;
  e.bold = style.bold;
  e.lines.clear();
  e.layout = LayOutText(text, style, metrics, e.lines);
  LaidOut out = e.layout;
  out.firstLine = static_cast<uint32_t>(lines.size());
  lines.insert(lines.end(), e.lines.begin(), e.lines.end());
  return out;
}

}  // namespace draw
