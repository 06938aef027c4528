#pragma once
#include "backend/sdl/Compositor.h"
#include "backend/sdl/ScaledSprites.h"
#include "backend/sdl/SpritePixels.h"
#include "draw/DrawList.h"

namespace backend {

/// Turns the draw list's image items into the Compositor's calls, for every renderer that
/// composes its frame in memory (the desktop's software renderer, the browser): a picture from
/// a copy made at the size and turn it is shown with, a plain colour as whole pixels, what a
/// fill or a turn leaves as a convex polygon. Needs no drawing library.
class CompositorPictures {
 public:
  enum class Drawn { Nothing, Something };

  CompositorPictures(Compositor& compositor, const draw::DrawList& list) : compositor(compositor), list(list) {}

  /// Draws `image` (its picture `sprite`, or its colour alone when null) inside `clip`, with
  /// copies kept in `copies`. Nothing when nothing of it shows.
  Drawn Draw(const draw::ImageItem& image, const SpritePixels::Sprite* sprite, const draw::ClipRect& clip,
             ScaledSprites& copies);

 private:
  /// From a copy of the shown size; false when it has to be drawn as a polygon. `drawn` tells
  /// whether anything showed.
  bool DrawCopy(const draw::ImageItem& image, const SpritePixels::Sprite& sprite, const draw::ClipRect& clip,
                ScaledSprites& copies, Tint color, bool& drawn);
  /// An upright unmirrored copy at the shown size, for the polygon of a fill or a turn.
  const ScaledSprites::Copy* UprightCopy(const draw::Place& place, const SpritePixels::Sprite& sprite, float w, float h,
                                         ScaledSprites& copies);
  void DrawPolygon(const draw::ImageItem& image, Tint color, const PixelImage* picture);

  Compositor& compositor;
  const draw::DrawList& list;
};

/// Begins composing a frame of `list` in an output of `width` x `height`: the bars black, the
/// canvas (the list's first clip) in the list's background and clipped to.
void BeginFrame(Compositor& compositor, const draw::DrawList& list, int width, int height);

}  // namespace backend
