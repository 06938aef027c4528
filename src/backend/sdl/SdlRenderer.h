#pragma once
#include <memory>
#include <vector>

#include "backend/sdl/Compositor.h"
#include "backend/sdl/FontLocator.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/ScaledSprites.h"
#include "backend/sdl/SpriteCache.h"
#include "backend/sdl/TextCache.h"
#include "engine/Math.h"
#include "engine/Text.h"

struct SDL_Renderer;
struct SDL_Rect;
struct SDL_Texture;
struct SDL_Color;

namespace engine {
class Scene;
class SceneObject;
class RectTransform;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace backend {

/// Draws the scene into an SDL renderer: every shown object in hierarchy order (depth first,
/// parent before children), its image and then its text, on the 16:9 canvas letterboxed into
/// the output. Children of a scroll view are clipped to the view's rectangle.
///
/// A software renderer draws the whole frame in memory (Compositor) and hands it to SDL as one
/// picture: pictures from copies made at the size and turn they are shown with (ScaledSprites),
/// on whole pixels, opaque ones without blending, large turned ones turned as they are blended
/// in; texts from kept pixels; pictures and texts outside the clip are skipped. Other renderers
/// scale and turn the pictures themselves.
class SdlRenderer {
 public:
  struct Stats {
    int images = 0, texts = 0;
  };

  /// `release`, when given, is told when a picture's pixels are kept by the renderer (see
  /// SpriteCache), so the source can let go of its own.
  SdlRenderer(SDL_Renderer* renderer, SpriteCache::PictureSource pictures, const FontFiles& fonts,
              SpriteCache::PictureRelease release = nullptr);
  ~SdlRenderer();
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

  const Letterbox& GetLetterbox() const { return letterbox; }
  const Stats& LastFrame() const { return stats; }
  TextCache& Texts() { return *texts; }
  SpriteCache& Sprites() { return *sprites; }
  /// The copies of a software renderer; nullptr for other renderers.
  ScaledSprites* Copies() { return copies.get(); }
  bool IsSoftware() const { return software; }
  bool HasFont() const { return texts->HasFont(); }

  engine::Color background{0.05f, 0.05f, 0.08f, 1};

 private:
  /// Where an object is in world terms, composed down the hierarchy as Transform does.
  struct Place {
    float x = 0, y = 0;    // world position of the pivot
    float sx = 1, sy = 1;  // lossy scale
    float degrees = 0;
    float cosine = 1, sine = 0;
  };

  void DrawObject(engine::SceneObject& object, const Place& parent, bool hasParent);
  /// The software frame: composed in memory, then copied to the output.
  void DrawInMemory(engine::Scene& scene, int outputWidth, int outputHeight);
  void DrawPolygon(const Place& place, const engine::Vector2* poly, int count, float x0, float y0, float w, float h,
                   SDL_Color color, const PixelImage* image);
  void DrawImage(const Place& place, const engine::RectTransform& rect, const engine::Image& image);
  /// Draws `sprite` from a copy of the shown size; false when it has to be drawn otherwise.
  bool DrawCopy(const Place& place, const SpriteCache::Sprite& sprite, float x0, float y0, float w, float h,
                SDL_Color color, const engine::Image& image, bool filled);
  /// An upright unmirrored copy at the shown size, for the polygon of a fill or a turn.
  const ScaledSprites::Copy* UprightCopy(const Place& place, const SpriteCache::Sprite& sprite, float w, float h);
  void DrawText(const Place& place, const engine::RectTransform& rect, const engine::Text& text);
  /// A text rendered at `1 / zoom` of its shown size, drawn scaled up (software only).
  void DrawZoomedText(const Place& place, const engine::RectTransform& rect, const TextImage& image,
                      TextStyle::Align align, engine::Text::Alignment alignment, float width, float height, float zoom,
                      uint8_t alpha);
  /// Best fit's width and floor for `text`, whose box is `width` output pixels wide.
  static void FitToBox(const engine::Text& text, float unitY, float width, TextStyle& style);
  /// The style a text is rendered with at `place`, and its box in output pixels.
  TextStyle StyleOf(const Place& place, const engine::RectTransform& rect, const engine::Text& text, float& width,
                    float& height) const;
  /// Where an object is, composed from the scene's root as DrawObject does.
  static Place PlaceOf(const engine::SceneObject& object);
  static Place Compose(const Place& parent, const engine::Transform& t, bool hasParent);
  engine::Vector2 ToPixel(const Place& place, float localX, float localY) const;
  /// Whether the rectangle (x0, y0, w, h) of an object at `place` lies wholly outside the clip.
  bool OutsideClip(const Place& place, float x0, float y0, float w, float h) const;
  void PushClip(const Place& place, const engine::RectTransform& rect);
  void PopClip();

  SDL_Renderer* renderer;
  std::unique_ptr<SpriteCache> sprites;
  std::unique_ptr<TextCache> texts;
  std::unique_ptr<ScaledSprites> copies;  // software renderers only
  Compositor compositor;                  // software renderers only
  SDL_Texture* frame = nullptr;           // what the compositor's frame is handed over in
  int frameWidth = 0, frameHeight = 0;
  bool software = false;
  Letterbox letterbox;
  Stats stats;
  struct Clip {
    int x, y, w, h;
  };
  std::vector<Clip> clips;
};

}  // namespace backend
