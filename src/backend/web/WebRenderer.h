#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/sdl/Compositor.h"
#include "backend/sdl/CompositorPictures.h"
#include "backend/sdl/CompositorText.h"
#include "backend/sdl/ScaledSprites.h"
#include "backend/sdl/SpritePixels.h"
#include "backend/text/GlyphCache.h"
#include "draw/DrawList.h"

namespace art {
struct Picture;
}
namespace engine {
class Scene;
}

namespace backend {

/// Draws the scene for the page's canvas: the frame's draw list turned into pixels by the
/// module's own compositor, as the desktop's software renderer does (pictures from copies at
/// their shown size and turn, texts composed from the glyph atlas every backend shares), then handed over as RGBA bytes the
/// canvas takes as they are (putImageData). Headless Chromium has no GPU: its Canvas 2D and
/// WebGL both draw on the processor, and one blit of a finished frame costs far less there
/// than a few hundred scaled, turned and tinted drawing calls.
class WebRenderer : private draw::PictureLookup {
 public:
  using PictureSource = std::function<const art::Picture*(std::string_view name)>;
  using PictureRelease = std::function<void(std::string_view name)>;

  WebRenderer(PictureSource pictures, PictureRelease release, GlyphCache& glyphs);
  ~WebRenderer() override;

  /// Draws the scene into an output of this size; Rgba() holds the frame afterwards.
  void Draw(const engine::Scene& scene, int width, int height);
  /// The last frame: width x height pixels, bytes R, G, B, A, rows from the top.
  const uint8_t* Rgba() const { return reinterpret_cast<const uint8_t*>(compositor.Pixels()); }
  int Width() const { return compositor.Width(); }
  int Height() const { return compositor.Height(); }
  const draw::DrawList& List() const { return list; }
  const ScaledSprites& Copies() const { return copies; }
  const SpritePixels& Sprites() const { return sprites; }
  const CompositorText& Texts() const { return texts; }

  /// The bound of the pictures' kept pixels. The heaviest battle draws about 8 MiB of
  /// pictures, its boss mode about 13; what a screen left behind (the title's story pages, the
  /// lobby's backgrounds) is let go past this, and the page's memory, which never shrinks,
  /// stays that much smaller.
  static constexpr size_t PictureBytes = size_t{16} << 20;
  /// The bound of the pictures' scaled and turned copies.
  static constexpr size_t CopyBytes = size_t{16} << 20;

  engine::Color background{0.05f, 0.05f, 0.08f, 1};

 private:
  draw::Picture Find(std::string_view name) override;
  void SetClip(uint32_t index);

  SpritePixels sprites;
  GlyphCache& glyphs;
  // The heaviest battle's copies in use fit in 16 MiB: at 12 it makes five times as many
  // copies again per frame, past 16 hardly fewer, and every MiB more stays in the page's memory.
  ScaledSprites copies{nullptr, CopyBytes};
  Compositor compositor;
  draw::DrawList list;
  uint32_t clip = 0;
  CompositorPictures pictures{compositor, list};
  CompositorText texts{compositor, glyphs};
};

}  // namespace backend
