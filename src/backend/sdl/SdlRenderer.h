#pragma once
#include <memory>
#include <vector>

#include "backend/sdl/Compositor.h"
#include "backend/sdl/CompositorPictures.h"
#include "backend/sdl/CompositorText.h"
#include "backend/sdl/FontLocator.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/ScaledSprites.h"
#include "backend/sdl/SpriteCache.h"
#include "backend/text/GlyphCache.h"
#include "draw/DrawList.h"
#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Vertex;

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace backend {

/// Draws the scene into an SDL renderer: the frame's draw list (what shows, in which order
/// and clip, the texts laid out) is built and turned into pixels, bars black and the canvas
/// `background` first.
///
/// A software renderer draws the whole frame in memory (Compositor) and hands it to SDL as one
/// picture: pictures from copies made at the size and turn they are shown with (ScaledSprites),
/// on whole pixels, opaque ones without blending, large turned ones turned as they are blended
/// in; texts composed from the glyph atlas's images (GlyphCache) into kept pictures
/// (CompositorText), growing ones laid out at a few steps of their size and scaled between.
/// Other renderers scale and turn the pictures themselves, and draw each text's glyphs as
/// tinted quads from textures of the atlas's pages.
class SdlRenderer : private draw::PictureLookup {
 public:
  struct Stats {
    int images = 0, texts = 0;
  };

  /// Who turns the draw list into pixels: the in-house compositor on SDL's software renderers
  /// and SDL's own drawing calls on the others (Auto), or SDL's calls whatever the renderer
  /// (on a software one, the accelerated renderer's way of drawing without a graphics driver).
  enum class Drawing { Auto, SdlCalls };

  /// `release`, when given, is told when a picture's pixels are kept by the renderer (see
  /// SpriteCache), so the source can let go of its own.
  SdlRenderer(SDL_Renderer* renderer, SpriteCache::PictureSource pictures, const FontFiles& fonts,
              SpriteCache::PictureRelease release = nullptr, Drawing drawing = Drawing::Auto);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  /// Clears the output (bars black, canvas `background`) and draws the scene. Does not present.
  void Draw(engine::Scene& scene, int outputWidth, int outputHeight);

  /// A text as Draw lays it out, in output pixels: its box, what the rendered lines take, and
  /// the glyph size asked for and used (smaller when a best-fit text was shrunk).
  struct TextLayout {
    float boxWidth = 0, boxHeight = 0;
    int width = 0, height = 0;
    int askedPixels = 0, pixels = 0;
    /// The smallest size best fit may use (the asked size when it may not shrink).
    int floorPixels = 0;
    int lines = 0;
    /// A text that does not wrap and is wider than its box even so: drawn cut at the box.
    bool clipped = false;
  };
  /// Lays out the text of `object` (its scale composed down the hierarchy, the letterbox of the
  /// last Draw); false when the object shows no text.
  bool LayOutText(const engine::SceneObject& object, TextLayout& out);

  const Letterbox& GetLetterbox() const { return list.View(); }
  /// What the last Draw drew.
  const draw::DrawList& List() const { return list; }
  const Stats& LastFrame() const { return stats; }
  GlyphCache& Glyphs() { return glyphs; }
  /// The texts the software renderer composes from the glyphs and keeps.
  const CompositorText& ComposedTexts() const { return texts; }
  SpriteCache& Sprites() { return *sprites; }
  /// The copies of a software renderer; nullptr for other renderers.
  ScaledSprites* Copies() { return copies.get(); }
  bool IsSoftware() const { return software; }
  bool HasFont() const { return glyphs.HasFont(); }

  engine::Color background{0.05f, 0.05f, 0.08f, 1};

 private:
  draw::Picture Find(std::string_view name) override;
  /// The draw list turned into pixels by SDL.
  void DrawAccelerated();
  /// The software frame: composed in memory, then copied to the output.
  void DrawInMemory(int outputWidth, int outputHeight);
  void SetClip(uint32_t clip);
  void DrawImage(const draw::ImageItem& image);
  void DrawText(const draw::TextItem& text);
  /// The texture of an atlas page, uploaded again when the page has changed.
  SDL_Texture* PageTexture(uint32_t page);
  void FlushGlyphs(uint32_t page);

  SDL_Renderer* renderer;
  std::unique_ptr<SpriteCache> sprites;
  GlyphCache glyphs;
  std::unique_ptr<ScaledSprites> copies;  // software renderers only
  Compositor compositor;                  // software renderers only
  CompositorPictures pictures{compositor, list};
  CompositorText texts{compositor, glyphs};
  // The accelerated renderer's glyphs: a texture per atlas page (and the page version it
  // shows), the quads of the text being drawn, and the upload's working pixels.
  std::vector<SDL_Texture*> pageTextures;
  std::vector<uint64_t> pageVersions;
  std::vector<PlacedGlyph> placed;
  std::vector<SDL_Vertex> quads;
  std::vector<int> quadIndices;
  std::vector<uint32_t> upload;
  SDL_Texture* frame = nullptr;           // what the compositor's frame is handed over in
  int frameWidth = 0, frameHeight = 0;
  bool software = false;
  draw::DrawList list;
  uint32_t clip = 0;                      // the clip of the list being drawn now
  std::vector<draw::TextLine> measured;   // working lines of LayOutText
  Stats stats;
};

}  // namespace backend
