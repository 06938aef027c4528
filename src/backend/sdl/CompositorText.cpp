#include "backend/sdl/CompositorText.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace backend {
namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// What a composed picture depends on: the text, its colours, outline, alignment and the size
// its glyphs were laid out at (the wrapping and fitting are in the lines and that size).
uint64_t HashOf(std::string_view text, const draw::TextStyle& s, int pixelSize, int width) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  h = Mix(h, static_cast<uint64_t>(pixelSize));
  h = Mix(h, static_cast<uint64_t>(width));
  h = Mix(h, s.rgb);
  h = Mix(h, (s.bold ? 1u : 0u) | (s.outline ? 2u : 0u) | (static_cast<uint64_t>(s.align) << 2));
  if (s.outline) h = Mix(h, (static_cast<uint64_t>(s.outlineRgb) << 8) | static_cast<uint64_t>(s.outlinePixels));
  h = Mix(h, static_cast<uint64_t>(s.wrapWidth));
  return h;
}

bool SameLook(const draw::TextStyle& a, const draw::TextStyle& b) {
  return a.rgb == b.rgb && a.bold == b.bold && a.outline == b.outline &&
         (!a.outline || (a.outlineRgb == b.outlineRgb && a.outlinePixels == b.outlinePixels)) && a.align == b.align &&
         a.wrapWidth == b.wrapWidth && a.fitHeight == b.fitHeight && a.fitWidth == b.fitWidth &&
         a.minPixelSize == b.minPixelSize;
}

}  // namespace

CompositorText::CompositorText(Compositor& c, GlyphCache& g, size_t bytesBound, size_t textsBound)
    : compositor(c), glyphs(g), maxBytes(bytesBound) {
  entries.resize(std::max<size_t>(textsBound, 1));
  size_t capacity = 1;
  while (capacity < entries.size() * 2) capacity <<= 1;
  table.assign(capacity, 0);
}

size_t CompositorText::TextCount() const {
  size_t n = 0;
  for (const Entry& e : entries) n += e.used ? 1 : 0;
  return n;
}

PixelImage CompositorText::ImageOf(const GlyphPage& page, const GlyphImage& glyph) {
  PixelImage image;
  image.stride = page.width;
  image.pixels = page.pixels.data() + static_cast<size_t>(glyph.y) * static_cast<size_t>(page.width) +
                 static_cast<size_t>(glyph.x);
  image.spans = page.spans.data() + glyph.firstSpan;
  image.width = glyph.w;
  image.height = glyph.h;
  image.left = glyph.left;
  image.top = glyph.top;
  image.right = glyph.right;
  image.bottom = glyph.bottom;
  return image;
}

void CompositorText::Index() {
  std::fill(table.begin(), table.end(), 0u);
  const size_t mask = table.size() - 1;
  for (uint32_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].used) continue;
    size_t slot = static_cast<size_t>(entries[i].hash) & mask;
    while (table[slot] != 0) slot = (slot + 1) & mask;
    table[slot] = i + 1;
  }
}

const CompositorText::Entry* CompositorText::Find(const draw::TextItem& text, const draw::TextLine* lines) {
  const draw::LaidOut& layout = text.layout;
  const uint64_t hash = HashOf(text.text, text.style, layout.pixelSize, layout.width);
  const size_t mask = table.size() - 1;
  for (size_t slot = static_cast<size_t>(hash) & mask; table[slot] != 0; slot = (slot + 1) & mask) {
    Entry& e = entries[table[slot] - 1];
    if (e.hash == hash && e.pixelSize == layout.pixelSize && e.text == text.text && SameLook(e.style, text.style)) {
      e.lastUse = frame;
      return e.store.Empty() ? nullptr : &e;
    }
  }
  // Storage let go lately is taken first, so changing numbers cost no allocation: the oldest
  // text that neither this frame nor the last has drawn, with room enough if one has it; else
  // a free entry; else the least recently used one that this frame has not drawn.
  const int pad = text.style.outline ? std::max(1, text.style.outlinePixels) : 0;
  const size_t w = static_cast<size_t>(std::max(0, layout.width + 2 * pad)),
               h = static_cast<size_t>(std::max(0, layout.Height() + 2 * pad));
  const size_t needed = ((w + 2) * (h + 2) + h) * 4;
  Entry *roomy = nullptr, *stale = nullptr, *free = nullptr, *oldest = nullptr;
  for (Entry& e : entries) {
    if (!e.used) {
      if (!free) free = &e;
      continue;
    }
    if (e.lastUse >= frame) continue;
    if (!oldest || e.lastUse < oldest->lastUse) oldest = &e;
    if (e.lastUse + 1 >= frame || e.bytes == 0) continue;
    if (!stale || e.lastUse < stale->lastUse) stale = &e;
    if (e.store.Bytes() >= needed && (!roomy || e.lastUse < roomy->lastUse)) roomy = &e;
  }
  Entry* take = roomy ? roomy : stale ? stale : free ? free : oldest;
  if (!take) return nullptr;
  bytes -= take->bytes;
  take->used = true;
  take->hash = hash;
  take->lastUse = frame;
  take->text.assign(text.text.data(), text.text.size());
  take->style = text.style;
  take->pixelSize = layout.pixelSize;
  ++composed;
  const bool shows = Compose(text, lines, *take);
  take->bytes = take->store.Bytes() + take->text.capacity();
  bytes += take->bytes;
  // Back within the bound: the storage of the oldest texts not drawn this frame let go.
  while (bytes > maxBytes) {
    Entry* oldest = nullptr;
    for (Entry& e : entries)
      if (e.bytes > 0 && e.lastUse < frame && (!oldest || e.lastUse < oldest->lastUse)) oldest = &e;
    if (!oldest) break;
    bytes -= oldest->bytes;
    *oldest = Entry{};
  }
  Index();
  return shows ? take : nullptr;
}

bool CompositorText::Compose(const draw::TextItem& text, const draw::TextLine* lines, Entry& entry) {
  const draw::TextStyle& style = text.style;
  const int pad = style.outline ? std::max(1, style.outlinePixels) : 0;
  const int w = text.layout.width + 2 * pad, h = text.layout.Height() + 2 * pad;
  entry.width = w;
  entry.height = h;
  entry.pad = pad;
  entry.image = {};
  // The glyphs placed in the picture's own pixels: its top-left is the outline's pad away.
  draw::TextItem local = text;
  local.left = static_cast<float>(pad);
  local.top = static_cast<float>(pad);
  local.zoom = 1;
  local.cutAtBox = false;
  local.place = {};
  placed.clear();
  if (w <= 0 || h <= 0 || !glyphs.Place(local, lines, placed)) return false;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  fill.assign(count, 0);
  ring.assign(pad > 0 ? count : 0, 0);
  for (const PlacedGlyph& g : placed) {
    const GlyphPage& page = glyphs.Page(g.image->page);
    const int x0 = static_cast<int>(g.x), y0 = static_cast<int>(g.y);
    for (int y = 0; y < g.sh; ++y) {
      const int py = y0 + y;
      if (py < 0 || py >= h) continue;
      const uint32_t* src = page.pixels.data() + static_cast<size_t>(g.image->y + g.sy + y) * static_cast<size_t>(page.width) +
                            static_cast<size_t>(g.image->x + g.sx);
      uint8_t* row = (g.ring ? ring.data() : fill.data()) + static_cast<size_t>(py) * static_cast<size_t>(w);
      for (int x = 0; x < g.sw; ++x) {
        const int px = x0 + x;
        if (px < 0 || px >= w) continue;
        const uint32_t a = src[x] >> 24;
        if (g.ring) row[px] = static_cast<uint8_t>(std::max<uint32_t>(row[px], a));
        else row[px] = static_cast<uint8_t>(std::min<uint32_t>(255, row[px] + a));  // overlapping glyphs add up
      }
    }
  }
  // Straight alpha: the fill over the outline.
  const float fr = static_cast<float>((style.rgb >> 16) & 0xFF), fg = static_cast<float>((style.rgb >> 8) & 0xFF),
              fb = static_cast<float>(style.rgb & 0xFF);
  const float er = static_cast<float>((style.outlineRgb >> 16) & 0xFF),
              eg = static_cast<float>((style.outlineRgb >> 8) & 0xFF), eb = static_cast<float>(style.outlineRgb & 0xFF);
  const uint32_t plain = (style.rgb & 0xFFFFFFu);
  argb.assign(count, 0);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t ai = fill[i], ei = pad > 0 ? ring[i] : 0;
    if (ei == 0) {
      argb[i] = ai ? ai << 24 | plain : 0;
      continue;
    }
    const float a = static_cast<float>(ai) / 255, e = static_cast<float>(ei) / 255;
    const float outA = a + e * (1 - a);
    const float r = (fr * a + er * e * (1 - a)) / outA, g = (fg * a + eg * e * (1 - a)) / outA,
                b = (fb * a + eb * e * (1 - a)) / outA;
    const auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0l, 255l)); };
    argb[i] = byte(outA * 255) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
  }
  entry.store.Set(argb.data(), w, h);
  entry.image = entry.store.Image();
  return !entry.store.Empty();
}

void CompositorText::DrawGlyphs(const draw::TextItem& text, const draw::TextLine* lines) {
  placed.clear();
  if (!glyphs.Place(text, lines, placed)) return;
  const bool whole = text.zoom == 1 && text.place.Upright();
  for (const PlacedGlyph& g : placed) {
    const PixelImage image = ImageOf(glyphs.Page(g.image->page), *g.image);
    const Tint tint{static_cast<uint8_t>(g.rgb >> 16), static_cast<uint8_t>(g.rgb >> 8), static_cast<uint8_t>(g.rgb),
                    text.alpha};
    if (whole) {
      compositor.Copy(image, g.sx, g.sy, g.sw, g.sh, static_cast<int>(g.x), static_cast<int>(g.y), g.sw, g.sh, tint);
    } else {
      float cx = 0, cy = 0;
      GlyphCache::TurnedCentre(text, g, cx, cy);
      compositor.Turned(image, cx, cy, text.place.degrees, tint, text.zoom);
    }
  }
}

bool CompositorText::Draw(const draw::TextItem& text, const draw::TextLine* lines) {
  const draw::LaidOut& layout = text.layout;
  if (!glyphs.HasFont() || text.text.empty() || layout.lineCount == 0 || layout.width <= 0 || layout.pixelSize < 2)
    return false;
  const Entry* entry = Find(text, lines);
  if (!entry) {
    // Every kept text is drawn in this frame already: this one goes glyph by glyph.
    if (std::all_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.used && e.lastUse == frame; })) {
      DrawGlyphs(text, lines);
      return true;
    }
    return false;
  }
  const PixelImage& image = entry->image;
  const draw::Place& place = text.place;
  const engine::Vector2 pivot = text.pivot;
  const Tint fade{255, 255, 255, text.alpha};
  const float pad = static_cast<float>(entry->pad);
  if (text.zoom != 1) {
    // Laid out at a step of its size and drawn scaled the rest of the way, turned about the
    // pivot as its rectangle is.
    const float contentW = static_cast<float>(entry->width - 2 * entry->pad) * text.zoom;
    const float contentH = static_cast<float>(entry->height - 2 * entry->pad) * text.zoom;
    const float dx = text.left + contentW / 2 - pivot.x, dy = text.top + contentH / 2 - pivot.y;
    const float a = place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
    compositor.Turned(image, pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c, place.degrees, fade, text.zoom);
    return true;
  }
  float x = std::round(text.left) - pad, w = static_cast<float>(entry->width);
  const float y = std::round(text.top) - pad;
  if (place.Upright()) {
    // A text that does not wrap is cut at the sides of its box, outline aside.
    int sx = 0;
    if (text.cutAtBox) {
      const float from = std::max(x, std::round(text.boxLeft) - pad);
      const float to = std::min(x + w, std::round(text.boxLeft + text.boxWidth) + pad);
      if (to <= from) return false;
      sx = static_cast<int>(from - x);
      x = from;
      w = to - from;
    }
    const int sw = static_cast<int>(w);
    compositor.Copy(image, sx, 0, sw, entry->height, static_cast<int>(x), static_cast<int>(y), sw, entry->height, fade);
    return true;
  }
  const float a = place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
  const float dx = x + w / 2 - pivot.x, dy = y + static_cast<float>(entry->height) / 2 - pivot.y;
  compositor.Turned(image, pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c, place.degrees, fade);
  return true;
}

}  // namespace backend
