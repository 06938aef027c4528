#pragma once
#include <vector>

#include "backend/sdl/Compositor.h"
#include "backend/text/GlyphCache.h"
#include "draw/DrawList.h"

namespace backend {

/// Turns the draw list's texts into the Compositor's calls, for every renderer that composes its
/// frame in memory (the desktop's software renderer, the browser): each glyph copied from the
/// atlas tinted with the text's colour and alpha, at whole pixels when the text is upright at
/// its laid-out size, else turned about the text's pivot and scaled by its zoom. Needs no
/// drawing library.
class CompositorText {
 public:
  CompositorText(Compositor& compositor, GlyphCache& glyphs) : compositor(compositor), glyphs(glyphs) {}

  /// Draws `text`, its lines in `lines` (DrawList::Lines()); false when nothing of it shows.
  bool Draw(const draw::TextItem& text, const draw::TextLine* lines);
  /// A glyph image as the Compositor reads it (pointing into the atlas page).
  static PixelImage ImageOf(const GlyphPage& page, const GlyphImage& glyph);

 private:
  Compositor& compositor;
  GlyphCache& glyphs;
  std::vector<PlacedGlyph> placed;  // kept between texts
};

}  // namespace backend
