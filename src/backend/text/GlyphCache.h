#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "draw/FontMetrics.h"
#include "draw/TextLayout.h"

namespace draw {
struct TextItem;
}

namespace backend {

/// A page of the glyph atlas: premultiplied white pixels (ARGB8888, every channel the glyph's
/// coverage), each glyph inside a transparent border of one pixel, and for every row of every
/// glyph the part that shows (first | one past the last << 16, from the glyph's left side).
/// Any renderer draws a glyph by tinting its white with the text's colour: the software
/// compositor straight from these pixels, a GPU renderer from a texture of the page, which it
/// uploads again when `version` has changed.
struct GlyphPage {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // width * height, rows from the top
  std::vector<uint32_t> spans;   // the rows of the page's glyphs, each glyph's at its `firstSpan`
  uint64_t version = 0;          // grows whenever a glyph is added or the page is cleared
};

/// A glyph's image in the atlas: `w` x `h` pixels at (x, y) of page `page` (the border around
/// it), its rows' spans from `firstSpan`, and the rectangle holding its shown pixels: columns
/// [left, right), rows [top, bottom).
struct GlyphImage {
  uint32_t page = 0, firstSpan = 0;
  int x = 0, y = 0, w = 0, h = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};

/// One glyph image placed for a text: the part (sx, sy, sw, sh) of `image` (all of it unless the
/// text is cut at its box), with that part's top-left at (x, y) in output pixels before the text
/// is turned, drawn `zoom` times its size and its white tinted `rgb` (0xRRGGBB; the text's alpha
/// on top). Drawn in order: an outlined text's rings first, then its fill.
struct PlacedGlyph {
  const GlyphImage* image = nullptr;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  float x = 0, y = 0;
  uint32_t rgb = 0xFFFFFF;
  bool ring = false;  // the outline's ring (tinted the outline's colour), not the fill
};

/// The game's font, a regular and a bold face (TrueType, read by stb_truetype), for every
/// renderer alike: it measures texts for the draw list's layout (line heights and advances in
/// whole pixels at a size that is the em in pixels), and keeps the images of the glyphs drawn
/// in an atlas of pages, per face, pixel size and outline width, so a changing number is drawn
/// from glyphs already made. A glyph of an outlined text has two images: its fill and the ring
/// the outline adds around it (its coverage grown by the outline's width, left out where the
/// fill alone covers the pixel), drawn under every fill of the text.
///
/// The pages stay within a bound of bytes: a glyph that fits no page takes the least recently
/// used page that no text of the frame has used (its glyphs are dropped), or a new page while
/// under the bound. Pages used in the frame are never dropped, since the frame's drawing may
/// still point at them: a frame that needs more goes past the bound, and BeginFrame trims back
/// to it once the pages past it are not used by the frame before either (a screen whose texts
/// need more keeps them rather than making them again every frame). Once warm, placing a
/// frame's texts allocates nothing.
class GlyphCache : public draw::FontMetrics {
 public:
  /// `pageSide`: the side of a page in pixels (a glyph larger than that gets a page of its own).
  explicit GlyphCache(size_t maxBytes = size_t{8} << 20, int pageSide = 512, size_t maxGlyphs = 4096);
  ~GlyphCache() override;
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  /// Takes the bytes of the faces (bold may be empty: the regular face stands in). False, and
  /// logged, when the regular face is not a font stb_truetype reads.
  bool Load(std::string regular, std::string bold);
  /// The same from font files (bold "" for none), mapped where the system can, so only the
  /// parts of them read take memory; a file that cannot be read is logged.
  bool LoadFiles(const std::string& regularPath, const std::string& boldPath);

  bool HasFont() const override;
  int LineSkip(int pixelSize, bool bold) override;
  int Width(std::string_view run, int pixelSize, bool bold) override;

  /// Starts a frame: pages not used since may be dropped again, and what passes the bound is.
  void BeginFrame();
  /// Appends to `out` the glyphs that draw `text`, laid out in `lines` (DrawList::Lines()), in
  /// the order they are drawn; makes the glyphs not kept yet. False when nothing shows.
  bool Place(const draw::TextItem& text, const draw::TextLine* lines, std::vector<PlacedGlyph>& out);
  /// Where the centre of `glyph` lands once `text` is turned about its pivot, as its rectangle
  /// is (output pixels).
  static void TurnedCentre(const draw::TextItem& text, const PlacedGlyph& glyph, float& cx, float& cy);

  const GlyphPage& Page(uint32_t index) const { return *pages[index]; }
  size_t PageCount() const { return pages.size(); }
  /// Bytes of the pages kept.
  size_t ByteCount() const { return bytes; }
  size_t MaxBytes() const { return maxBytes; }
  /// Glyphs kept, and glyphs made so far (look-ups that missed).
  size_t GlyphCount() const { return glyphCount; }
  size_t RenderCount() const { return renders; }
  void Clear();

 private:
  struct Face;
  struct Glyph;
  struct Packer;

  Face& FaceOf(bool bold);
  static bool Open(Face& face);
  /// Opens the faces whose bytes are in place; logs what cannot be read.
  bool Opened(bool boldGiven);
  /// The glyph of `codePoint` at this size and outline, made when it is not kept.
  const Glyph* Find(bool bold, int pixelSize, int pad, uint32_t codePoint);
  bool Make(Face& face, int pixelSize, int pad, uint32_t codePoint, Glyph& out);
  /// Room for a `w` x `h` image (border included) and `rows` spans; false when none is found.
  bool Allocate(int w, int h, GlyphImage& out);
  void DropPage(uint32_t page);
  void Insert(uint32_t glyph);
  void Rehash();
  void Touch(const GlyphImage& image);

  std::unique_ptr<Face[]> faces;
  bool ready = false;
  size_t maxBytes, maxGlyphs, bytes = 0, glyphCount = 0, renders = 0;
  int pageSide;
  uint64_t frame = 1;
  std::vector<std::unique_ptr<GlyphPage>> pages;
  std::vector<Packer> packers;  // one per page
  std::vector<Glyph> glyphs;    // a pool of maxGlyphs records
  std::vector<uint32_t> freeGlyphs;
  std::vector<uint32_t> table;  // open addressing: glyph index + 1, 0 empty
  // Working buffers, kept between glyphs.
  std::vector<uint8_t> coverage, grown;
  bool loggedTooLarge = false;
};

}  // namespace backend
