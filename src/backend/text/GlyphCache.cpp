#include "backend/text/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#if defined(__unix__) && !defined(__wasi__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define ORVALITH_MAP_FONTS 1
#endif

#include "core/Log.h"
#include "draw/DrawList.h"
#include "engine/Math.h"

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

uint64_t KeyOf(bool bold, int pixelSize, int pad, uint32_t codePoint) {
  return (static_cast<uint64_t>(bold) << 63) | (static_cast<uint64_t>(pad & 0xFF) << 48) |
         (static_cast<uint64_t>(pixelSize & 0xFFFF) << 32) | codePoint;
}

size_t Slot(uint64_t key, size_t mask) {
  key ^= key >> 33;
  key *= 0xFF51AFD7ED558CCDull;
  key ^= key >> 33;
  return static_cast<size_t>(key) & mask;
}

// The spans a page of this side keeps: a sixteenth of its pixels, far more rows than the glyphs
// that fill its area have (a page of only tiny glyphs is full early).
size_t SpansOf(int side) { return static_cast<size_t>(side) * static_cast<size_t>(side) / 16; }

constexpr uint32_t White(uint32_t a) { return a << 24 | a << 16 | a << 8 | a; }

// C's files: the browser build's standard library has no file streams.
std::string ReadWhole(const std::string& path) {
  std::string bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char chunk[1 << 14];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
  std::fclose(file);
  return bytes;
}

/// A font file's bytes: mapped where the system can (only the parts read are loaded, and the
/// pages are the file's, not the heap's), else read whole.
struct FontBytes {
  std::string read;
  const unsigned char* data = nullptr;
  size_t size = 0;
  void* mapped = nullptr;

  FontBytes() = default;
  FontBytes(const FontBytes&) = delete;
  FontBytes& operator=(const FontBytes&) = delete;
  ~FontBytes() { Release(); }

  void Release() {
#ifdef ORVALITH_MAP_FONTS
    if (mapped) munmap(mapped, size);
#endif
    mapped = nullptr;
    data = nullptr;
    size = 0;
    read.clear();
  }
  void Take(std::string bytes) {
    Release();
    read = std::move(bytes);
    data = reinterpret_cast<const unsigned char*>(read.data());
    size = read.size();
  }
  bool Open(const std::string& path) {
    Release();
#ifdef ORVALITH_MAP_FONTS
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      struct stat info {};
      if (fstat(fd, &info) == 0 && info.st_size > 0) {
        void* at = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
          mapped = at;
          data = static_cast<const unsigned char*>(at);
          size = static_cast<size_t>(info.st_size);
        }
      }
      ::close(fd);
      if (mapped) return true;
    }
#endif
    Take(ReadWhole(path));
    return size > 0;
  }
};

}  // namespace

struct GlyphCache::Face {
  FontBytes bytes;
  stbtt_fontinfo info{};
  bool ready = false, kerns = false;
  int ascent = 0, descent = 0, lineGap = 0;
  float Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize)); }
  int Kern(int previous, int glyph, float scale) const {
    if (!kerns || !previous) return 0;
    return static_cast<int>(std::lround(static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous, glyph)) * scale));
  }
};

struct GlyphCache::Glyph {
  uint64_t key = 0;
  bool used = false, hasFill = false, hasRing = false;
  int index = 0, advance = 0;
  int fillX = 0, fillY = 0;  // the fill's top-left from the pen on the baseline; the ring's is `pad` up and left
  GlyphImage fill, ring;
};

struct GlyphCache::Packer {
  int shelfY = 0, shelfHeight = 0, penX = 0;
  size_t spansUsed = 0;
  uint64_t lastUse = 0;
  bool full = false;
};

GlyphCache::GlyphCache(size_t bytesBound, int side, size_t glyphsBound)
    : faces(new Face[2]),
      maxBytes(bytesBound),
      maxGlyphs(std::max<size_t>(glyphsBound, 16)),
      pageSide(std::max(side, 16)) {
  glyphs.resize(maxGlyphs);
  freeGlyphs.reserve(maxGlyphs);
  for (size_t i = maxGlyphs; i-- > 0;) freeGlyphs.push_back(static_cast<uint32_t>(i));
  size_t capacity = 1;
  while (capacity < maxGlyphs * 2) capacity <<= 1;
  table.assign(capacity, 0);
}

GlyphCache::~GlyphCache() = default;

bool GlyphCache::Open(Face& face) {
  face.ready = false;
  const int offset = face.bytes.size == 0 ? -1 : stbtt_GetFontOffsetForIndex(face.bytes.data, 0);
  face.ready = offset >= 0 && stbtt_InitFont(&face.info, face.bytes.data, offset) != 0;
  if (face.ready) {
    stbtt_GetFontVMetrics(&face.info, &face.ascent, &face.descent, &face.lineGap);
    face.kerns = face.info.kern != 0 || face.info.gpos != 0;
  }
  return face.ready;
}

bool GlyphCache::Load(std::string regular, std::string bold) {
  Clear();
  faces[0].bytes.Take(std::move(regular));
  faces[1].bytes.Take(std::move(bold));
  return Opened(!faces[1].bytes.read.empty());
}

bool GlyphCache::Opened(bool boldGiven) {
  ready = Open(faces[0]);
  if (!ready) {
    faces[1].ready = false;
    core::LogError("GlyphCache.Load():: the font cannot be read; texts are not drawn");
    return false;
  }
  if (boldGiven && !Open(faces[1])) core::LogWarning("GlyphCache.Load():: the bold font cannot be read");
  return true;
}

bool GlyphCache::LoadFiles(const std::string& regularPath, const std::string& boldPath) {
  Clear();
  ready = faces[0].ready = faces[1].ready = false;
  if (regularPath.empty()) {
    core::LogError("GlyphCache.LoadFiles():: no font with Latin and Hangul letters was found (install fonts-nanum); texts are not drawn");
    return false;
  }
  if (!faces[0].bytes.Open(regularPath)) {
    core::LogError("GlyphCache.LoadFiles():: cannot read the font " + regularPath + "; texts are not drawn");
    return false;
  }
  faces[1].bytes.Release();
  if (!boldPath.empty() && !faces[1].bytes.Open(boldPath))
    core::LogWarning("GlyphCache.LoadFiles():: cannot read the bold font " + boldPath);
  return Opened(faces[1].bytes.size > 0);
}

bool GlyphCache::HasFont() const { return ready; }

GlyphCache::Face& GlyphCache::FaceOf(bool bold) { return bold && faces[1].ready ? faces[1] : faces[0]; }

int GlyphCache::LineSkip(int pixelSize, bool bold) {
  if (!ready) return 0;
  const Face& face = FaceOf(bold);
  const float scale = face.Scale(pixelSize);
  return static_cast<int>(std::ceil(static_cast<float>(face.ascent) * scale)) -
         static_cast<int>(std::floor(static_cast<float>(face.descent) * scale)) +
         static_cast<int>(std::lround(static_cast<float>(face.lineGap) * scale));
}

int GlyphCache::Width(std::string_view run, int pixelSize, bool bold) {
  if (!ready || run.empty()) return 0;
  const Face& face = FaceOf(bold);
  const float scale = face.Scale(pixelSize);
  int width = 0, previous = 0;
  for (size_t i = 0; i < run.size();) {
    const int g = stbtt_FindGlyphIndex(&face.info, static_cast<int>(NextCodePoint(run, i)));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, g, &advance, &bearing);
    width += face.Kern(previous, g, scale) + static_cast<int>(std::lround(static_cast<float>(advance) * scale));
    previous = g;
  }
  return width;
}

void GlyphCache::Clear() {
  pages.clear();
  packers.clear();
  for (Glyph& g : glyphs) g = {};
  freeGlyphs.clear();
  for (size_t i = maxGlyphs; i-- > 0;) freeGlyphs.push_back(static_cast<uint32_t>(i));
  std::fill(table.begin(), table.end(), 0u);
  bytes = glyphCount = 0;
}

void GlyphCache::BeginFrame() {
  ++frame;
  // Back within the bound, oldest pages first; the last frame's pages stay, so a screen whose
  // texts need more than the bound does not make its glyphs again every frame.
  while (bytes > maxBytes) {
    uint32_t oldest = UINT32_MAX;
    for (uint32_t p = 0; p < pages.size(); ++p)
      if (pages[p]->width > 0 && packers[p].lastUse + 1 < frame &&
          (oldest == UINT32_MAX || packers[p].lastUse < packers[oldest].lastUse))
        oldest = p;
    if (oldest == UINT32_MAX) break;
    DropPage(oldest);
    GlyphPage& page = *pages[oldest];
    bytes -= page.pixels.capacity() * 4 + page.spans.capacity() * 4;
    page.pixels = {};
    page.spans = {};
    page.width = page.height = 0;
    packers[oldest].full = true;
  }
}

void GlyphCache::Touch(const GlyphImage& image) { packers[image.page].lastUse = frame; }

void GlyphCache::DropPage(uint32_t index) {
  for (uint32_t i = 0; i < glyphs.size(); ++i) {
    Glyph& g = glyphs[i];
    if (!g.used || !((g.hasFill && g.fill.page == index) || (g.hasRing && g.ring.page == index))) continue;
    g = {};
    freeGlyphs.push_back(i);
    --glyphCount;
  }
  Rehash();
  GlyphPage& page = *pages[index];
  std::fill(page.pixels.begin(), page.pixels.end(), 0u);
  ++page.version;
  packers[index] = {};
}

void GlyphCache::Rehash() {
  std::fill(table.begin(), table.end(), 0u);
  for (uint32_t i = 0; i < glyphs.size(); ++i)
    if (glyphs[i].used) Insert(i);
}

void GlyphCache::Insert(uint32_t glyph) {
  const size_t mask = table.size() - 1;
  size_t slot = Slot(glyphs[glyph].key, mask);
  while (table[slot] != 0) slot = (slot + 1) & mask;
  table[slot] = glyph + 1;
}

bool GlyphCache::Allocate(int w, int h, GlyphImage& out) {
  const int cw = w + 2, ch = h + 2;
  const auto fits = [&](uint32_t p) {
    GlyphPage& page = *pages[p];
    Packer& k = packers[p];
    if (k.full || page.width < cw || page.height < ch) return false;
    if (k.spansUsed + static_cast<size_t>(h) > page.spans.size()) return false;
    int x = k.penX, y = k.shelfY;
    if (x + cw > page.width) {
      x = 0;
      y = k.shelfY + k.shelfHeight;
    }
    if (y + ch > page.height) return false;
    if (y != k.shelfY) {
      k.shelfY = y;
      k.shelfHeight = 0;
    }
    k.penX = x + cw;
    k.shelfHeight = std::max(k.shelfHeight, ch);
    out.page = p;
    out.x = x + 1;
    out.y = y + 1;
    out.w = w;
    out.h = h;
    out.firstSpan = static_cast<uint32_t>(k.spansUsed);
    k.spansUsed += static_cast<size_t>(h);
    k.lastUse = frame;
    ++page.version;
    return true;
  };
  // The page glyphs go into now is the last one that took one; the others are full or dropped.
  for (uint32_t p = static_cast<uint32_t>(pages.size()); p-- > 0;)
    if (!packers[p].full && pages[p]->width > 0) {
      if (fits(p)) return true;
      packers[p].full = true;
    }
  const int side = std::max({pageSide, cw, ch});
  const size_t pageBytes = SpansOf(side) * 4 + static_cast<size_t>(side) * static_cast<size_t>(side) * 4;
  // A page dropped that has the room, least recently used first, once a new one would pass
  // the bound; pages of this frame are kept.
  if (bytes + pageBytes > maxBytes) {
    uint32_t oldest = UINT32_MAX;
    for (uint32_t p = 0; p < pages.size(); ++p)
      if (pages[p]->width >= cw && pages[p]->height >= ch && packers[p].lastUse < frame &&
          (oldest == UINT32_MAX || packers[p].lastUse < packers[oldest].lastUse))
        oldest = p;
    if (oldest != UINT32_MAX) {
      DropPage(oldest);
      return fits(oldest);
    }
  }
  uint32_t slot = static_cast<uint32_t>(pages.size());
  for (uint32_t p = 0; p < pages.size(); ++p)
    if (pages[p]->width == 0) slot = p;
  if (slot == pages.size()) {
    pages.push_back(std::make_unique<GlyphPage>());
    packers.emplace_back();
  }
  GlyphPage& page = *pages[slot];
  page.width = page.height = side;
  page.pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0u);
  page.spans.assign(SpansOf(side), 0u);
  ++page.version;
  packers[slot] = {};
  bytes += page.pixels.capacity() * 4 + page.spans.capacity() * 4;
  return fits(slot);
}

bool GlyphCache::Make(Face& face, int pixelSize, int pad, uint32_t codePoint, Glyph& out) {
  const float scale = face.Scale(pixelSize);
  out.index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codePoint));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face.info, out.index, &advance, &bearing);
  out.advance = static_cast<int>(std::lround(static_cast<float>(advance) * scale));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face.info, out.index, scale, scale, &x0, &y0, &x1, &y1);
  const int gw = x1 - x0, gh = y1 - y0;
  out.fillX = x0;
  out.fillY = y0;
  if (gw <= 0 || gh <= 0) return true;  // a space: an advance only
  coverage.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
  stbtt_MakeGlyphBitmap(&face.info, coverage.data(), gw, gh, gw, scale, scale, out.index);

  // Writes `w` x `h` coverage values into a new image; false when no page has room.
  const auto store = [&](const uint8_t* values, int w, int h, GlyphImage& image) {
    if (!Allocate(w, h, image)) return false;
    GlyphPage& page = *pages[image.page];
    image.left = w;
    image.top = h;
    image.right = image.bottom = 0;
    for (int y = 0; y < h; ++y) {
      uint32_t* row = page.pixels.data() + static_cast<size_t>(image.y + y) * static_cast<size_t>(page.width) +
                      static_cast<size_t>(image.x);
      int first = w, end = 0;
      for (int x = 0; x < w; ++x) {
        const uint32_t a = values[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        row[x] = White(a);
        if (a == 0) continue;
        first = std::min(first, x);
        end = x + 1;
      }
      page.spans[image.firstSpan + static_cast<uint32_t>(y)] = end > 0 ? static_cast<uint32_t>(first) | static_cast<uint32_t>(end) << 16 : 0u;
      if (end > 0) {
        image.left = std::min(image.left, first);
        image.right = std::max(image.right, end);
        image.top = std::min(image.top, y);
        image.bottom = y + 1;
      }
    }
    if (image.right == 0) image.left = image.top = 0;
    return true;
  };
  if (!store(coverage.data(), gw, gh, out.fill)) return false;
  out.hasFill = true;
  if (pad > 0) {
    // The ring: the coverage grown by `pad` (the most within a disc), where the fill alone does
    // not cover the pixel whole; the fill is drawn over it.
    const int rw = gw + 2 * pad, rh = gh + 2 * pad, r2 = pad * pad + pad;
    grown.assign(static_cast<size_t>(rw) * static_cast<size_t>(rh), 0);
    for (int y = 0; y < rh; ++y)
      for (int x = 0; x < rw; ++x) {
        const int cx = x - pad, cy = y - pad;
        const bool inside = cx >= 0 && cy >= 0 && cx < gw && cy < gh;
        if (inside && coverage[static_cast<size_t>(cy) * static_cast<size_t>(gw) + static_cast<size_t>(cx)] == 255) continue;
        uint8_t most = 0;
        for (int dy = -pad; dy <= pad && most < 255; ++dy) {
          const int yy = cy + dy;
          if (yy < 0 || yy >= gh) continue;
          for (int dx = -pad; dx <= pad; ++dx) {
            const int xx = cx + dx;
            if (xx < 0 || xx >= gw || dx * dx + dy * dy > r2) continue;
            most = std::max(most, coverage[static_cast<size_t>(yy) * static_cast<size_t>(gw) + static_cast<size_t>(xx)]);
          }
        }
        grown[static_cast<size_t>(y) * static_cast<size_t>(rw) + static_cast<size_t>(x)] = most;
      }
    if (!store(grown.data(), rw, rh, out.ring)) return false;
    out.hasRing = true;
  }
  return true;
}

const GlyphCache::Glyph* GlyphCache::Find(bool bold, int pixelSize, int pad, uint32_t codePoint) {
  bold = bold && faces[1].ready;
  const uint64_t key = KeyOf(bold, pixelSize, pad, codePoint);
  const size_t mask = table.size() - 1;
  for (size_t slot = Slot(key, mask); table[slot] != 0; slot = (slot + 1) & mask) {
    Glyph& g = glyphs[table[slot] - 1];
    if (g.key != key) continue;
    // Both images count as used: neither page may be dropped while the frame points at them.
    if (g.hasFill) Touch(g.fill);
    if (g.hasRing) Touch(g.ring);
    return &g;
  }
  if (freeGlyphs.empty()) {
    // Every record taken: the least recently used page not drawn from in this frame goes.
    uint32_t oldest = UINT32_MAX;
    for (uint32_t p = 0; p < pages.size(); ++p)
      if (pages[p]->width > 0 && packers[p].lastUse < frame &&
          (oldest == UINT32_MAX || packers[p].lastUse < packers[oldest].lastUse))
        oldest = p;
    if (oldest != UINT32_MAX) DropPage(oldest);
    if (freeGlyphs.empty()) {
      // Only images of spaces and of this frame's glyphs left: the spaces go.
      for (uint32_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i].used && !glyphs[i].hasFill) {
          glyphs[i] = {};
          freeGlyphs.push_back(i);
          --glyphCount;
        }
      Rehash();
    }
    if (freeGlyphs.empty()) return nullptr;
  }
  // Taken from the free records first: making it may drop a page, whose records come free.
  const uint32_t index = freeGlyphs.back();
  freeGlyphs.pop_back();
  Glyph& g = glyphs[index];
  g = {};
  g.key = key;
  ++renders;
  if (!Make(FaceOf(bold), pixelSize, pad, codePoint, g)) {
    if (!loggedTooLarge) core::LogWarning("GlyphCache.Find():: no room for a glyph's image; it is left out");
    loggedTooLarge = true;
    // What was written stays in its page until the page is dropped.
    g = {};
    freeGlyphs.push_back(index);
    return nullptr;
  }
  g.used = true;
  ++glyphCount;
  Insert(index);
  return &g;
}

bool GlyphCache::Place(const draw::TextItem& text, const draw::TextLine* lines, std::vector<PlacedGlyph>& out) {
  const draw::LaidOut& layout = text.layout;
  if (!ready || text.text.empty() || layout.lineCount == 0 || layout.width <= 0 || layout.pixelSize < 2) return false;
  const draw::TextStyle& style = text.style;
  Face& face = FaceOf(style.bold);
  const float scale = face.Scale(layout.pixelSize);
  const int baseline = static_cast<int>(std::ceil(static_cast<float>(face.ascent) * scale));
  const int pad = style.outline ? std::max(1, style.outlinePixels) : 0;
  const float zoom = text.zoom;
  const bool whole = zoom == 1;
  const float originX = whole ? std::round(text.left) : text.left, originY = whole ? std::round(text.top) : text.top;
  // A text that does not wrap is cut at the sides of its box, outline aside (upright texts).
  const bool cut = text.cutAtBox && text.place.Upright() && whole;
  const float cutFrom = std::round(text.boxLeft) - static_cast<float>(pad);
  const float cutTo = std::round(text.boxLeft + text.boxWidth) + static_cast<float>(pad);
  const size_t start = out.size();
  for (int pass = pad > 0 ? 0 : 1; pass < 2; ++pass) {
    const bool ring = pass == 0;
    const uint32_t rgb = ring ? style.outlineRgb : style.rgb;
    for (uint32_t l = 0; l < layout.lineCount; ++l) {
      const draw::TextLine& line = lines[layout.firstLine + l];
      if (line.length == 0) continue;
      const std::string_view chars = text.text.substr(line.begin, line.length);
      int pen = 0;
      if (style.align == draw::TextStyle::Align::Center) pen = (layout.width - line.width) / 2;
      else if (style.align == draw::TextStyle::Align::Right) pen = layout.width - line.width;
      const int y = static_cast<int>(l) * layout.lineSkip + baseline;
      int previous = 0;
      for (size_t i = 0; i < chars.size();) {
        const Glyph* g = Find(style.bold, layout.pixelSize, pad, NextCodePoint(chars, i));
        if (!g) continue;
        pen += face.Kern(previous, g->index, scale);
        previous = g->index;
        const bool shows = ring ? g->hasRing : g->hasFill;
        if (shows) {
          const GlyphImage& image = ring ? g->ring : g->fill;
          const int offset = ring ? pad : 0;
          PlacedGlyph placed;
          placed.image = &image;
          placed.sw = image.w;
          placed.sh = image.h;
          placed.x = originX + zoom * static_cast<float>(pen + g->fillX - offset);
          placed.y = originY + zoom * static_cast<float>(y + g->fillY - offset);
          placed.rgb = rgb;
          placed.ring = ring;
          if (cut) {
            if (placed.x < cutFrom) {
              const int d = static_cast<int>(cutFrom - placed.x);
              placed.sx += d;
              placed.sw -= d;
              placed.x = cutFrom;
            }
            placed.sw = std::min(placed.sw, static_cast<int>(cutTo - placed.x));
          }
          if (placed.sw > 0) out.push_back(placed);
        }
        pen += g->advance;
      }
    }
  }
  return out.size() > start;
}

void GlyphCache::TurnedCentre(const draw::TextItem& text, const PlacedGlyph& glyph, float& cx, float& cy) {
  const engine::Vector2 pivot = text.pivot;
  const float dx = glyph.x + text.zoom * static_cast<float>(glyph.sw) / 2 - pivot.x;
  const float dy = glyph.y + text.zoom * static_cast<float>(glyph.sh) / 2 - pivot.y;
  const float a = text.place.degrees * engine::Deg2Rad, c = std::cos(a), s = std::sin(a);
  cx = pivot.x + dx * c + dy * s;
  cy = pivot.y - dx * s + dy * c;
}

}  // namespace backend
