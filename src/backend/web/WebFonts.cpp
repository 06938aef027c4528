#include "backend/web/WebFonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "core/Log.h"

namespace backend {
namespace {

// The next code point of UTF-8 text at `i` (advanced past it); U+FFFD for a broken sequence.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b = byte(i++);
  if (b < 0x80) return b;
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (more == 0) return 0xFFFD;
  uint32_t cp = b & (0x3F >> more);
  for (; more > 0; --more) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

uint64_t HashOf(std::string_view text, const draw::TextStyle& style, int pixelSize) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
  };
  for (char c : text) mix(static_cast<uint8_t>(c));
  mix(static_cast<uint64_t>(pixelSize));
  mix(style.rgb);
  mix(style.outlineRgb);
  mix(static_cast<uint64_t>(style.outlinePixels));
  mix((style.bold ? 1u : 0u) | (style.outline ? 2u : 0u) | (static_cast<unsigned>(style.align) << 2));
  mix(static_cast<uint64_t>(style.wrapWidth));
  mix(static_cast<uint64_t>(style.fitHeight));
  return h;
}

}  // namespace

struct WebFonts::Face {
  std::string bytes;
  stbtt_fontinfo info{};
  bool ready = false;
  int ascent = 0, descent = 0, lineGap = 0;
  float Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize)); }
};

WebFonts::WebFonts(size_t entriesBound, size_t bytesBound)
    : faces(new Face[2]), maxEntries(entriesBound), maxBytes(bytesBound) {}

WebFonts::~WebFonts() { delete[] faces; }

bool WebFonts::Load(std::string regular, std::string bold) {
  const auto open = [](Face& face, std::string data) {
    face.bytes = std::move(data);
    const auto* bytes = reinterpret_cast<const unsigned char*>(face.bytes.data());
    face.ready = !face.bytes.empty() && stbtt_InitFont(&face.info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) != 0;
    if (face.ready) stbtt_GetFontVMetrics(&face.info, &face.ascent, &face.descent, &face.lineGap);
    return face.ready;
  };
  if (!open(faces[0], std::move(regular))) {
    core::LogError("WebFonts.Load():: the font cannot be read; texts are not drawn");
    return false;
  }
  ready = true;
  if (!bold.empty() && !open(faces[1], std::move(bold))) core::LogWarning("WebFonts.Load():: the bold font cannot be read");
  return true;
}

WebFonts::Face& WebFonts::FaceOf(bool bold) { return bold && faces[1].ready ? faces[1] : faces[0]; }

int WebFonts::LineSkip(int pixelSize, bool bold) {
  if (!HasFont()) return 0;
  const Face& face = FaceOf(bold);
  const float scale = face.Scale(pixelSize);
  return static_cast<int>(std::ceil(static_cast<float>(face.ascent) * scale)) -
         static_cast<int>(std::floor(static_cast<float>(face.descent) * scale)) +
         static_cast<int>(std::lround(static_cast<float>(face.lineGap) * scale));
}

int WebFonts::Width(std::string_view run, int pixelSize, bool bold) {
  if (!HasFont() || run.empty()) return 0;
  Face& face = FaceOf(bold);
  const float scale = face.Scale(pixelSize);
  int width = 0;
  int previous = 0;
  for (size_t i = 0; i < run.size();) {
    const int g = stbtt_FindGlyphIndex(&face.info, static_cast<int>(NextCodePoint(run, i)));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, g, &advance, &bearing);
    if (previous) width += static_cast<int>(std::lround(stbtt_GetGlyphKernAdvance(&face.info, previous, g) * scale));
    width += static_cast<int>(std::lround(static_cast<float>(advance) * scale));
    previous = g;
  }
  return width;
}

const WebTextImage* WebFonts::Get(std::string_view text, const draw::TextStyle& style, const draw::LaidOut& layout,
                                  const draw::TextLine* lines) {
  if (!HasFont() || text.empty() || layout.width <= 0 || layout.lineCount == 0) return nullptr;
  const uint64_t hash = HashOf(text, style, layout.pixelSize);
  if (auto it = index.find(hash); it != index.end()) {
    Entry& e = *it->second;
    if (e.text == text && e.pixelSize == layout.pixelSize) {
      entries.splice(entries.begin(), entries, it->second);
      return e.image.width > 0 ? &e.image : nullptr;
    }
    bytes -= e.bytes;
    entries.erase(it->second);
    index.erase(it);
  }
  entries.emplace_front();
  Entry& entry = entries.front();
  entry.hash = hash;
  entry.text.assign(text);
  entry.style = style;
  entry.pixelSize = layout.pixelSize;
  ++renders;
  Render(text, style, layout, lines, entry);
  entry.bytes = entry.store.Bytes() + entry.text.capacity();
  bytes += entry.bytes;
  index[hash] = entries.begin();
  Evict();
  return entry.image.width > 0 ? &entry.image : nullptr;
}

bool WebFonts::Render(std::string_view text, const draw::TextStyle& style, const draw::LaidOut& layout,
                      const draw::TextLine* lines, Entry& entry) {
  Face& face = FaceOf(style.bold);
  const int pad = style.outline ? std::max(1, style.outlinePixels) : 0;
  const int blockWidth = layout.width, lineSkip = layout.lineSkip;
  const int w = blockWidth + 2 * pad, h = layout.Height() + 2 * pad;
  if (w <= 0 || h <= 0) return false;
  const float scale = face.Scale(layout.pixelSize);
  const int baseline = static_cast<int>(std::ceil(static_cast<float>(face.ascent) * scale));
  coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0.f);

  for (uint32_t l = 0; l < layout.lineCount; ++l) {
    const draw::TextLine& line = lines[layout.firstLine + l];
    if (line.length == 0) continue;
    const std::string_view chars = text.substr(line.begin, line.length);
    int x = 0;
    if (style.align == draw::TextStyle::Align::Center) x = (blockWidth - line.width) / 2;
    else if (style.align == draw::TextStyle::Align::Right) x = blockWidth - line.width;
    const int y = static_cast<int>(l) * lineSkip + baseline + pad;
    int pen = x + pad;
    int previous = 0;
    for (size_t i = 0; i < chars.size();) {
      const int g = stbtt_FindGlyphIndex(&face.info, static_cast<int>(NextCodePoint(chars, i)));
      if (previous) pen += static_cast<int>(std::lround(stbtt_GetGlyphKernAdvance(&face.info, previous, g) * scale));
      int x0, y0, x1, y1;
      stbtt_GetGlyphBitmapBox(&face.info, g, scale, scale, &x0, &y0, &x1, &y1);
      const int gw = x1 - x0, gh = y1 - y0;
      if (gw > 0 && gh > 0) {
        glyph.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
        stbtt_MakeGlyphBitmap(&face.info, glyph.data(), gw, gh, gw, scale, scale, g);
        for (int gy = 0; gy < gh; ++gy) {
          const int py = y + y0 + gy;
          if (py < 0 || py >= h) continue;
          for (int gx = 0; gx < gw; ++gx) {
            const int px = pen + x0 + gx;
            if (px < 0 || px >= w) continue;
            float& c = coverage[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)];
            c = std::min(1.f, c + static_cast<float>(glyph[static_cast<size_t>(gy) * static_cast<size_t>(gw) + static_cast<size_t>(gx)]) / 255.f);
          }
        }
      }
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&face.info, g, &advance, &bearing);
      pen += static_cast<int>(std::lround(static_cast<float>(advance) * scale));
      previous = g;
    }
  }

  // The outline: the glyphs grown by `pad` pixels (the largest coverage within a disc), drawn
  // under the fill.
  if (pad > 0) {
    edge.assign(coverage.size(), 0.f);
    const int r2 = pad * pad + pad;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float most = 0;
        for (int dy = -pad; dy <= pad && most < 1; ++dy) {
          const int yy = y + dy;
          if (yy < 0 || yy >= h) continue;
          for (int dx = -pad; dx <= pad; ++dx) {
            const int xx = x + dx;
            if (xx < 0 || xx >= w || dx * dx + dy * dy > r2) continue;
            most = std::max(most, coverage[static_cast<size_t>(yy) * static_cast<size_t>(w) + static_cast<size_t>(xx)]);
          }
        }
        edge[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = most;
      }
  }

  const float fr = static_cast<float>((style.rgb >> 16) & 0xFF), fg = static_cast<float>((style.rgb >> 8) & 0xFF),
              fb = static_cast<float>(style.rgb & 0xFF);
  const float er = static_cast<float>((style.outlineRgb >> 16) & 0xFF),
              eg = static_cast<float>((style.outlineRgb >> 8) & 0xFF), eb = static_cast<float>(style.outlineRgb & 0xFF);
  argb.assign(coverage.size(), 0);
  for (size_t i = 0; i < coverage.size(); ++i) {
    const float a = coverage[i];
    const float e = pad > 0 ? edge[i] : 0.f;
    // Straight alpha: the fill over the outline.
    const float outA = a + e * (1 - a);
    if (outA <= 0) continue;
    const float r = (fr * a + er * e * (1 - a)) / outA, g = (fg * a + eg * e * (1 - a)) / outA,
                b = (fb * a + eb * e * (1 - a)) / outA;
    const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0l, 255l)); };
    argb[i] = byte(outA * 255) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
  }
  entry.store.Set(argb.data(), w, h);
  entry.image.pixels = entry.store.Image();
  entry.image.width = w;
  entry.image.height = h;
  entry.image.pad = pad;
  return true;
}

void WebFonts::HoldEviction(bool hold) {
  held = hold;
  if (!held) Evict();
}

void WebFonts::Evict() {
  if (held) return;
  while (entries.size() > 1 && (entries.size() > maxEntries || bytes > maxBytes)) {
    Entry& last = entries.back();
    bytes -= last.bytes;
    index.erase(last.hash);
    entries.pop_back();
  }
}

}  // namespace backend
