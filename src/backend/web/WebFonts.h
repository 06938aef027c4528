#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/sdl/Compositor.h"
#include "draw/FontMetrics.h"
#include "draw/TextLayout.h"

namespace backend {

/// A text rendered in the module: premultiplied pixels for the Compositor with `pad`
/// transparent pixels around the glyphs (the outline), as the desktop's texts are.
struct WebTextImage {
  PixelImage pixels;
  int width = 0, height = 0, pad = 0;
};

/// The game's font (a regular and a bold face, TrueType) measured and drawn with
/// stb_truetype: line heights and advances for the draw list's layout, and rendered texts
/// kept, least recently used dropped first once past a bound of entries or bytes, so a text
/// that does not change costs one look-up a frame. Sizes are the em in pixels, as SDL_ttf's
/// point sizes are at 72 dpi, so a text takes the same room as on the desktop.
class WebFonts : public draw::FontMetrics {
 public:
  WebFonts(size_t maxEntries = 512, size_t maxBytes = size_t{8} << 20);
  ~WebFonts() override;
  WebFonts(const WebFonts&) = delete;
  WebFonts& operator=(const WebFonts&) = delete;

  /// Takes the bytes of the faces (bold may be empty: the regular face stands in). False when
  /// the regular face is not a font stb_truetype reads.
  bool Load(std::string regular, std::string bold);

  bool HasFont() const override { return ready; }
  int LineSkip(int pixelSize, bool bold) override;
  int Width(std::string_view run, int pixelSize, bool bold) override;

  /// The rendered text as `layout` laid it out, or nullptr when nothing shows.
  const WebTextImage* Get(std::string_view text, const draw::TextStyle& style, const draw::LaidOut& layout,
                          const draw::TextLine* lines);
  /// While held, no text is dropped (the frame's drawing calls point at them until drawn).
  void HoldEviction(bool hold);
  size_t EntryCount() const { return entries.size(); }
  size_t RenderCount() const { return renders; }

 private:
  struct Face;
  struct Entry {
    uint64_t hash = 0;
    std::string text;
    draw::TextStyle style;
    int pixelSize = 0;
    WebTextImage image;
    PixelStore store;
    size_t bytes = 0;
  };
  Face& FaceOf(bool bold);
  bool Render(std::string_view text, const draw::TextStyle& style, const draw::LaidOut& layout,
              const draw::TextLine* lines, Entry& entry);
  void Evict();

  Face* faces;
  bool ready = false;  // the regular face reads
  size_t maxEntries, maxBytes, bytes = 0, renders = 0;
  bool held = false;
  std::list<Entry> entries;  // most recently used first
  std::unordered_map<uint64_t, std::list<Entry>::iterator> index;
  // Working buffers, kept between renders.
  std::vector<float> coverage, edge;
  std::vector<uint8_t> glyph;
  std::vector<uint32_t> argb;
};

}  // namespace backend
