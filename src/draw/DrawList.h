#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "draw/Letterbox.h"
#include "draw/PictureLookup.h"
#include "draw/TextLayout.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"

namespace engine {
class Scene;
class SceneObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace draw {

class FontMetrics;

/// Where an object is in world terms, composed down the hierarchy as Transform does.
struct Place {
  float x = 0, y = 0;    // world position of the pivot
  float sx = 1, sy = 1;  // lossy scale
  float degrees = 0;
  float cosine = 1, sine = 0;
  bool Upright() const;
};

/// A rectangle of whole output pixels.
struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;
};

/// A straight-alpha colour, 0 ... 255 per channel.
struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// An image to draw: the rectangle (x0, y0, w, h) in the object's local units at `place` (made
/// to the picture's proportions when the image keeps them), tinted by `color`, and the part of
/// it that shows as a convex polygon in its own 0..1 square, y up (all of it unless filled).
struct ImageItem {
  Place place;
  float x0 = 0, y0 = 0, w = 0, h = 0;
  Rgba color;
  std::string_view sprite;  // "" draws the colour alone
  Picture picture;          // what the renderer's lookup found for `sprite`
  engine::Image::FillMethod fillMethod = engine::Image::FillMethod::None;
  float fillAmount = 1;
  bool filled = false;  // a fill method shows only part of it
  std::array<engine::Vector2, 8> shape{};
  int shapeCount = 0;
};

/// A text to draw: its string, style and lines as laid out, its box in output pixels (turned
/// about `pivot` by `place.degrees`), and where the block of lines lands in it (`left`, `top`:
/// its top-left corner before the turn; `zoom` times the laid-out size). With stepped zoom, a
/// text shown at another scale than its canvas size is laid out at the nearest quarter step of
/// that scale (`style.pixelSize` and the layout at that step) and drawn `zoom` times as large.
struct TextItem {
  Place place;
  std::string_view text;
  TextStyle style;
  engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter;
  uint8_t alpha = 255;
  engine::Vector2 pivot;                   // output pixels
  float boxWidth = 0, boxHeight = 0;       // output pixels
  float left = 0, top = 0;                 // output pixels
  float zoom = 1;
  LaidOut layout;                          // lines in DrawList::Lines()
};

/// What a frame shows, worked out once for every renderer: the shown objects of a scene in
/// hierarchy order (depth first, parent before children; an inactive or destroyed object hides
/// everything below it), each one's image and then its text, on the 16:9 canvas letterboxed
/// into the output, each with the clip it is drawn in (the view, narrowed by every scroll view
/// above it). What lies wholly outside its clip is left out, and the pictures of what is left
/// out are not even asked for. Built into kept storage: once warm, a build allocates nothing
/// (strings are referenced from the scene, which must not change until the list is drawn).
class DrawList {
 public:
  enum class Kind : uint8_t { Image, Text };
  struct Item {
    Kind kind;
    uint32_t clip;   // index into Clips()
    uint32_t index;  // into Images() or Texts()
  };
  struct Options {
    engine::Color background{0.05f, 0.05f, 0.08f, 1};
    /// Lay growing and shrinking texts out at quarter steps of their scale (see TextItem).
    bool steppedTextZoom = false;
  };

  DrawList();
  /// Walks `scene` for an output of this size. Without fonts (or `fonts` null) no text is listed.
  void Build(const engine::Scene& scene, int outputWidth, int outputHeight, PictureLookup& pictures,
             FontMetrics* fonts, const Options& options);

  const Letterbox& View() const { return letterbox; }
  Rgba Background() const { return background; }
  const std::vector<Item>& Items() const { return items; }
  const ImageItem& ImageOf(const Item& item) const { return images[item.index]; }
  const TextItem& TextOf(const Item& item) const { return texts[item.index]; }
  const std::vector<ImageItem>& Images() const { return images; }
  const std::vector<TextItem>& Texts() const { return texts; }
  /// Clips()[0] is the canvas area between the bars.
  const std::vector<ClipRect>& Clips() const { return clips; }
  const std::vector<TextLine>& Lines() const { return lines; }
  /// The text of one of a text's lines.
  static std::string_view LineText(const TextItem& text, const TextLine& line) {
    return text.text.substr(line.begin, line.length);
  }
  /// How many texts were measured (laid out anew) so far.
  size_t TextsMeasured() const { return layouts.Measured(); }

  /// The output pixel of the point (localX, localY) of an object at `place`.
  engine::Vector2 ToPixel(const Place& place, float localX, float localY) const;
  /// Whether the rectangle (x0, y0, w, h) of an object at `place` lies wholly outside `clip`.
  bool OutsideClip(const Place& place, float x0, float y0, float w, float h, const ClipRect& clip) const;
  /// The style a text is rendered with at `place` (no stepped zoom), and its box in output
  /// pixels, for the letterbox of the last build.
  TextStyle StyleOf(const Place& place, const engine::RectTransform& rect, const engine::Text& text, float& width,
                    float& height) const;

  /// Where an object is, composed from the scene's root as the walk does.
  static Place PlaceOf(const engine::SceneObject& object);
  static Place Compose(const Place& parent, const engine::Transform& t, bool hasParent);

 private:
  void Walk(const engine::SceneObject& object, const Place& parent, bool hasParent);
  void AddImage(const Place& place, const engine::RectTransform& rect, const engine::Image& image);
  void AddText(const Place& place, const engine::RectTransform& rect, const engine::Text& text);
  void PushClip(const Place& place, const engine::RectTransform& rect);

  Letterbox letterbox;
  Rgba background;
  bool steppedTextZoom = false;
  PictureLookup* pictures = nullptr;
  FontMetrics* fonts = nullptr;
  const FontMetrics* measuredWith = nullptr;  // the fonts `layouts` were measured with
  std::vector<Item> items;
  std::vector<ImageItem> images;
  std::vector<TextItem> texts;
  std::vector<ClipRect> clips;
  std::vector<uint32_t> clipStack;  // the clips open during the walk, innermost last
  std::vector<TextLine> lines;
  TextLayouts layouts;
};

}  // namespace draw
