#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backend/sdl/Compositor.h"
#include "backend/sdl/FontLocator.h"
#include "draw/FontMetrics.h"
#include "draw/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace backend {

using TextStyle = draw::TextStyle;

/// A rendered text: `pad` transparent pixels surround the glyphs on every side (the outline).
/// A cache that keeps pixels (for the Compositor) gives `pixels` instead of a texture.
struct TextImage {
  SDL_Texture* texture = nullptr;
  PixelImage pixels;
  int width = 0, height = 0, pad = 0;
  int pixelSize = 0;  // the size the glyphs were rendered at, after any shrinking to fit
  mutable int alpha = 255;  // the texture's alpha modulation, set only when it changes
};

/// Renders texts with SDL_ttf and keeps the results, least recently used dropped first, so a
/// text that does not change costs one look-up per frame and no allocation. Its fonts measure
/// texts for the draw list's layout too.
class TextCache : public draw::FontMetrics {
 public:
  /// With `keepPixels`, texts are kept as pixels instead of textures.
  TextCache(SDL_Renderer* renderer, const FontFiles& fonts, size_t maxEntries = 512,
            size_t maxBytes = size_t{48} << 20, bool keepPixels = false);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool HasFont() const override { return regular != nullptr; }
  int LineSkip(int pixelSize, bool bold) override;
  int Width(std::string_view run, int pixelSize, bool bold) override;

  /// The rendered text, or nullptr when there is nothing to draw (no font, empty text).
  const TextImage* Get(std::string_view text, const TextStyle& style);
  /// The same for a text laid out already: `layout` of `text` in `style` (by LayOutText),
  /// its lines from `lines`.
  const TextImage* Get(std::string_view text, const TextStyle& style, const draw::LaidOut& layout,
                       const draw::TextLine* lines);
  void Clear();
  /// While held, no text is dropped (a frame's drawing calls point at its texts until they are
  /// drawn); letting go drops what passes the bounds.
  void HoldEviction(bool hold);

  size_t EntryCount() const { return entries.size(); }
  /// Bytes of the kept texts (with the storage kept for the next ones).
  size_t ByteCount() const { return bytes; }
  /// How many texts were rendered so far (look-ups that missed).
  size_t RenderCount() const { return renders; }

 private:
  struct Entry {
    uint64_t hash = 0;
    std::string text;
    TextStyle style;
    TextImage image;
    PixelStore store;  // what `image.pixels` shows, when pixels are kept
    size_t bytes = 0;
  };

  /// The face at a glyph size: one open font per size in use (sizing a font anew would drop
  /// the glyphs it keeps, and texts are measured and rendered at many sizes in turn).
  TTF_Font* Font(bool bold, bool outline, int pixelSize);
  bool Render(std::string_view text, const TextStyle& style, const draw::LaidOut& layout, const draw::TextLine* lines,
              Entry& out);
  /// `run` as a string SDL_ttf can read.
  const char* Terminated(std::string_view run);
  void Evict();

  SDL_Renderer* renderer;
  FontFiles files;
  TTF_Font* regular = nullptr;
  struct SizedFont {
    TTF_Font* font;
    int size;
    bool bold, outline;
    uint64_t lastUse;
  };
  static constexpr size_t MaxSizedFonts = 32;  // the least recently used is closed past this
  std::vector<SizedFont> sized;
  uint64_t fontClock = 0;
  std::string run;                       // working copy of what is measured or rendered
  std::vector<draw::TextLine> laidOut;   // working lines of Get without a layout
  bool ttfStarted = false;
  size_t maxEntries, maxBytes, bytes = 0, spareBytes = 0, renders = 0;
  bool keepPixels = false;
  bool held = false;
  using Index = std::unordered_map<uint64_t, std::list<Entry>::iterator>;
  static constexpr size_t MaxSpare = 8;
  std::list<Entry> entries;  // most recently used first
  Index index;
  std::list<Entry> spare;                 // let go, storage kept for the next texts
  std::vector<Index::node_type> spareNodes;  // index nodes of those
};

}  // namespace backend
