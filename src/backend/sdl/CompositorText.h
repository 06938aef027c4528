#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "backend/sdl/Compositor.h"
#include "backend/text/GlyphCache.h"
#include "draw/DrawList.h"

namespace backend {

/// Turns the draw list's texts into the Compositor's calls, for every renderer that composes its
/// frame in memory (the desktop's software renderer, the browser). A text is composed from the
/// glyph cache's images into one picture of its colours (the fill over the outline's rings, as
/// one image, so a fading text fades whole) and kept, so an unchanged text is one look-up and
/// one call a frame and a changing number costs a composition of kept glyphs, no rasterising.
/// The kept texts stay within a bound of entries and bytes, least recently used let go first
/// (never one the frame has drawn: the Compositor reads them until Finish); their storage is
/// reused, so once warm nothing is allocated. Needs no drawing library.
class CompositorText {
 public:
  CompositorText(Compositor& compositor, GlyphCache& glyphs, size_t maxBytes = size_t{8} << 20,
                 size_t maxTexts = 512);

  /// Starts a frame (texts kept from before may be let go again).
  void BeginFrame() { ++frame; }
  /// Draws `text`, its lines in `lines` (DrawList::Lines()); false when nothing of it shows.
  bool Draw(const draw::TextItem& text, const draw::TextLine* lines);
  /// A glyph image as the Compositor reads it (pointing into the atlas page).
  static PixelImage ImageOf(const GlyphPage& page, const GlyphImage& glyph);

  /// Texts composed so far (look-ups that missed), texts kept and their bytes.
  size_t ComposedCount() const { return composed; }
  size_t TextCount() const;
  size_t ByteCount() const { return bytes; }

 private:
  struct Entry {
    uint64_t hash = 0, lastUse = 0;
    bool used = false;
    std::string text;
    draw::TextStyle style;
    int pixelSize = 0, width = 0, height = 0, pad = 0;
    PixelStore store;
    PixelImage image;
    size_t bytes = 0;
  };

  /// The kept picture of `text`, composed when missing; nullptr when no entry is free this frame.
  const Entry* Find(const draw::TextItem& text, const draw::TextLine* lines);
  bool Compose(const draw::TextItem& text, const draw::TextLine* lines, Entry& entry);
  void DrawGlyphs(const draw::TextItem& text, const draw::TextLine* lines);
  void Index();

  Compositor& compositor;
  GlyphCache& glyphs;
  size_t maxBytes, bytes = 0, composed = 0;
  uint64_t frame = 1;
  std::vector<Entry> entries;   // a fixed number of them
  std::vector<uint32_t> table;  // open addressing: entry + 1, 0 empty
  // Working storage, kept between texts.
  std::vector<PlacedGlyph> placed;
  std::vector<uint8_t> fill, ring;
  std::vector<uint32_t> argb;
};

}  // namespace backend
