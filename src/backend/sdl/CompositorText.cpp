#include "backend/sdl/CompositorText.h"

namespace backend {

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

bool CompositorText::Draw(const draw::TextItem& text, const draw::TextLine* lines) {
  placed.clear();
  if (!glyphs.Place(text, lines, placed)) return false;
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
  return true;
}

}  // namespace backend
