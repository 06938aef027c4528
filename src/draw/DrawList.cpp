#include "draw/DrawList.h"

#include <algorithm>
#include <cmath>

#include "draw/FontMetrics.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"
#include "engine/Transform.h"

namespace draw {
namespace {

constexpr float Units = engine::CanvasUnitsPerWorldUnit;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
Rgba ToRgba(const engine::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
uint32_t Rgb(const engine::Color& c) {
  return (uint32_t{Channel(c.r)} << 16) | (uint32_t{Channel(c.g)} << 8) | Channel(c.b);
}

// The point where a ray from the centre of the unit square, `degrees` clockwise from straight
// up, leaves the square.
engine::Vector2 RadialEdge(float degrees) {
  const float a = degrees * engine::Deg2Rad;
  const float dx = std::sin(a), dy = std::cos(a);
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

TextStyle::Align HorizontalOf(engine::Text::Alignment a) {
  switch (a) {
    case engine::Text::Alignment::UpperLeft:
    case engine::Text::Alignment::MiddleLeft:
    case engine::Text::Alignment::LowerLeft: return TextStyle::Align::Left;
    case engine::Text::Alignment::UpperRight:
    case engine::Text::Alignment::MiddleRight:
    case engine::Text::Alignment::LowerRight: return TextStyle::Align::Right;
    default: return TextStyle::Align::Center;
  }
}

// 0 top, 1 middle, 2 bottom.
int VerticalOf(engine::Text::Alignment a) {
  switch (a) {
    case engine::Text::Alignment::UpperLeft:
    case engine::Text::Alignment::UpperCenter:
    case engine::Text::Alignment::UpperRight: return 0;
    case engine::Text::Alignment::LowerLeft:
    case engine::Text::Alignment::LowerCenter:
    case engine::Text::Alignment::LowerRight: return 2;
    default: return 1;
  }
}

}  // namespace

bool Place::Upright() const {
  const float r = std::fmod(degrees, 360.0f);
  return std::fabs(r) < 1e-4f || std::fabs(std::fabs(r) - 360.0f) < 1e-4f;
}

DrawList::DrawList() {
  // What a screen usually shows; a busier frame grows them once, and they stay.
  items.reserve(256);
  images.reserve(192);
  texts.reserve(64);
  clips.reserve(16);
  clipStack.reserve(16);
  lines.reserve(128);
}

engine::Vector2 DrawList::ToPixel(const Place& p, float lx, float ly) const {
  const float x = lx * p.sx, y = ly * p.sy;
  return letterbox.WorldToPixel({p.x + x * p.cosine - y * p.sine, p.y + x * p.sine + y * p.cosine});
}

Place DrawList::Compose(const Place& parent, const engine::Transform& t, bool hasParent) {
  Place place;
  if (hasParent) {
    const float lx = t.LocalPosition().x * parent.sx, ly = t.LocalPosition().y * parent.sy;
    place.x = parent.x + lx * parent.cosine - ly * parent.sine;
    place.y = parent.y + lx * parent.sine + ly * parent.cosine;
    place.sx = parent.sx * t.LocalScale().x;
    place.sy = parent.sy * t.LocalScale().y;
    place.degrees = parent.degrees + t.LocalRotation();
  } else {
    place.x = t.LocalPosition().x;
    place.y = t.LocalPosition().y;
    place.sx = t.LocalScale().x;
    place.sy = t.LocalScale().y;
    place.degrees = t.LocalRotation();
  }
  if (place.degrees != 0) {
    place.cosine = std::cos(place.degrees * engine::Deg2Rad);
    place.sine = std::sin(place.degrees * engine::Deg2Rad);
  }
  return place;
}

Place DrawList::PlaceOf(const engine::SceneObject& object) {
  const engine::SceneObject* parent = object.Parent();
  return parent ? Compose(PlaceOf(*parent), object.GetTransform(), true) : Compose(Place{}, object.GetTransform(), false);
}

void DrawList::Build(const engine::Scene& scene, int width, int height, PictureLookup& lookup, FontMetrics* metrics,
                     const Options& options) {
  letterbox = Letterbox::Fit(width, height);
  background = ToRgba(options.background);
  background.a = 255;
  steppedTextZoom = options.steppedTextZoom;
  pictures = &lookup;
  fonts = metrics && metrics->HasFont() ? metrics : nullptr;
  if (fonts != measuredWith) layouts.Clear();  // layouts kept are another font's
  measuredWith = fonts;
  items.clear();
  images.clear();
  texts.clear();
  clips.clear();
  clipStack.clear();
  lines.clear();

  const int vx = static_cast<int>(std::lround(letterbox.offsetX)), vy = static_cast<int>(std::lround(letterbox.offsetY));
  clips.push_back({vx, vy, static_cast<int>(std::lround(letterbox.offsetX + letterbox.ViewWidth())) - vx,
                   static_cast<int>(std::lround(letterbox.offsetY + letterbox.ViewHeight())) - vy});
  clipStack.push_back(0);
  const Place root;
  for (size_t i = 0; i < scene.RootCount(); ++i) Walk(*scene.Root(i), root, false);
  pictures = nullptr;
}

void DrawList::Walk(const engine::SceneObject& object, const Place& parent, bool hasParent) {
  if (!object.ActiveSelf() || object.IsDestroyed()) return;
  const Place place = Compose(parent, object.GetTransform(), hasParent);

  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (rect) {
    if (const auto* image = object.GetComponent<engine::Image>()) AddImage(place, *rect, *image);
    if (const auto* text = object.GetComponent<engine::Text>()) AddText(place, *rect, *text);
  }
  if (object.ChildCount() == 0) return;
  const bool clip = rect && object.GetComponent<engine::ScrollView>();
  if (clip) PushClip(place, *rect);
  for (size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), place, true);
  if (clip) clipStack.pop_back();
}

bool DrawList::OutsideClip(const Place& place, float x0, float y0, float w, float h, const ClipRect& clip) const {
  const bool upright = place.Upright();
  const float fw = std::fabs(w * place.sx) * Units * letterbox.scale, fh = std::fabs(h * place.sy) * Units * letterbox.scale;
  const engine::Vector2 centre = ToPixel(place, x0 + w / 2, y0 + h / 2);
  const float reach = upright ? 0 : 0.5f * std::sqrt(fw * fw + fh * fh) + 2;
  const float halfW = upright ? fw / 2 + 1 : reach, halfH = upright ? fh / 2 + 1 : reach;
  return centre.x + halfW < static_cast<float>(clip.x) || centre.x - halfW > static_cast<float>(clip.x + clip.w) ||
         centre.y + halfH < static_cast<float>(clip.y) || centre.y - halfH > static_cast<float>(clip.y + clip.h);
}

void DrawList::PushClip(const Place& place, const engine::RectTransform& rect) {
  const engine::Vector2 size = rect.Size();
  const float x0 = -rect.pivot.x * size.x, y0 = -rect.pivot.y * size.y;
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (const auto& c : {ToPixel(place, x0, y0), ToPixel(place, x0 + size.x, y0), ToPixel(place, x0, y0 + size.y),
                        ToPixel(place, x0 + size.x, y0 + size.y)}) {
    minX = std::min(minX, c.x);
    minY = std::min(minY, c.y);
    maxX = std::max(maxX, c.x);
    maxY = std::max(maxY, c.y);
  }
  const ClipRect outer = clips[clipStack.back()];
  const int l = std::max(outer.x, static_cast<int>(std::floor(minX)));
  const int tp = std::max(outer.y, static_cast<int>(std::floor(minY)));
  const int r = std::min(outer.x + outer.w, static_cast<int>(std::ceil(maxX)));
  const int b = std::min(outer.y + outer.h, static_cast<int>(std::ceil(maxY)));
  clipStack.push_back(static_cast<uint32_t>(clips.size()));
  clips.push_back({l, tp, std::max(0, r - l), std::max(0, b - tp)});
}

void DrawList::AddImage(const Place& place, const engine::RectTransform& rect, const engine::Image& image) {
  const Rgba color = ToRgba(image.color);
  if (color.a == 0) return;
  const bool filled = image.fillMethod != engine::Image::FillMethod::None && image.fillAmount < 1;
  if (filled && image.fillAmount <= 0) return;
  const engine::Vector2 size = rect.Size();
  float x0 = -rect.pivot.x * size.x, y0 = -rect.pivot.y * size.y, w = size.x, h = size.y;

  // Wholly outside the clip (a card of a long strip scrolled away): left out, and its picture
  // is not even asked for, so a strip of many pictures costs only those in view.
  const uint32_t clip = clipStack.back();
  if (OutsideClip(place, x0, y0, w, h, clips[clip])) return;

  Picture picture;
  if (!image.sprite.empty()) {
    picture = pictures->Find(image.sprite);
    if (picture.Exists() && image.preserveAspect && w > 0 && h > 0) {
      // Shrinks the rectangle to the picture's proportions, keeping the pivot where it is.
      const float pictureAspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
      if (pictureAspect > w / h) {
        const float nh = w / pictureAspect;
        y0 += (h - nh) * rect.pivot.y;
        h = nh;
      } else {
        const float nw = h * pictureAspect;
        x0 += (w - nw) * rect.pivot.x;
        w = nw;
      }
    }
  }

  items.push_back({Kind::Image, clip, static_cast<uint32_t>(images.size())});
  ImageItem& item = images.emplace_back();
  item.place = place;
  item.x0 = x0;
  item.y0 = y0;
  item.w = w;
  item.h = h;
  item.color = color;
  item.sprite = image.sprite;
  item.picture = picture;
  item.fillMethod = image.fillMethod;
  item.fillAmount = image.fillAmount;
  item.filled = filled;

  // The shown part as a convex polygon in the rectangle's own 0..1 square, y up.
  auto& poly = item.shape;
  int count = 0;
  const float amount = filled ? image.fillAmount : 1;
  switch (filled ? image.fillMethod : engine::Image::FillMethod::None) {
    case engine::Image::FillMethod::Radial360: {
      const float end = amount * 360;
      poly[count++] = {0.5f, 0.5f};
      poly[count++] = RadialEdge(0);
      for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
        if (corner < end) poly[count++] = RadialEdge(corner);
      poly[count++] = RadialEdge(end);
      break;
    }
    case engine::Image::FillMethod::Horizontal:
      poly[0] = {0, 0}, poly[1] = {amount, 0}, poly[2] = {amount, 1}, poly[3] = {0, 1};
      count = 4;
      break;
    case engine::Image::FillMethod::Vertical:
      poly[0] = {0, 0}, poly[1] = {1, 0}, poly[2] = {1, amount}, poly[3] = {0, amount};
      count = 4;
      break;
    case engine::Image::FillMethod::None:
      poly[0] = {0, 0}, poly[1] = {1, 0}, poly[2] = {1, 1}, poly[3] = {0, 1};
      count = 4;
      break;
  }
  item.shapeCount = count;
}

TextStyle DrawList::StyleOf(const Place& place, const engine::RectTransform& rect, const engine::Text& text,
                            float& width, float& height) const {
  // Output pixels per local unit of the object.
  const float unitX = std::fabs(place.sx) * Units * letterbox.scale;
  const float unitY = std::fabs(place.sy) * Units * letterbox.scale;
  const engine::Vector2 size = rect.Size();
  width = size.x * unitX;
  height = size.y * unitY;
  TextStyle style;
  style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * unitY));
  style.rgb = Rgb(text.color);
  style.bold = text.bold;
  style.outline = text.outline;
  style.outlineRgb = Rgb(text.outlineColor);
  style.outlinePixels = std::max(1, static_cast<int>(std::lround(1.5f * unitY)));
  style.align = HorizontalOf(text.alignment);
  style.wrapWidth = width >= 1 ? static_cast<int>(width) : 0;
  style.fitHeight = text.bestFit && height >= 1 ? static_cast<int>(height) : 0;
  return style;
}

void DrawList::AddText(const Place& place, const engine::RectTransform& rect, const engine::Text& text) {
  if (text.text.empty() || !fonts) return;
  const Rgba color = ToRgba(text.color);
  if (color.a == 0) return;
  float width = 0, height = 0;
  TextStyle style = StyleOf(place, rect, text, width, height);

  const engine::Vector2 pivot = ToPixel(place, 0, 0);
  const uint32_t clip = clipStack.back();
  {
    // A text whose rectangle (turned any way about its pivot) is outside the clip is left out.
    // A text may spill out of its rectangle: one rectangle more on every side.
    const ClipRect& c = clips[clip];
    const float reach = 2 * (std::fabs(width) + std::fabs(height)) + 8;
    if (pivot.x + reach < static_cast<float>(c.x) || pivot.x - reach > static_cast<float>(c.x + c.w) ||
        pivot.y + reach < static_cast<float>(c.y) || pivot.y - reach > static_cast<float>(c.y + c.h))
      return;
  }
  // A text shown larger or smaller than its canvas size (a growing score number) is laid out
  // at the nearest quarter step of that zoom and scaled the rest of the way as it is drawn,
  // instead of being laid out and rendered anew at every size it passes through.
  float zoom = 1;
  const float shown = std::fabs(place.sy) * Units;
  if (steppedTextZoom && std::fabs(shown - 1) > 0.02f) {
    const float stepped = std::max(0.25f, std::round(shown * 4) / 4);
    zoom = shown / stepped;
    const float renderY = shown * letterbox.scale / zoom;
    style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * renderY));
    style.outlinePixels = std::max(1, static_cast<int>(std::lround(1.5f * renderY)));
    // (Rounded, so a step's size does not flicker between two whole pixels.)
    const float layoutWidth = std::round(width / zoom), layoutHeight = std::round(height / zoom);
    style.wrapWidth = layoutWidth >= 1 ? static_cast<int>(layoutWidth) : 0;
    style.fitHeight = text.bestFit && layoutHeight >= 1 ? static_cast<int>(layoutHeight) : 0;
  }
  if (style.pixelSize < 2) return;
  const LaidOut layout = layouts.Get(text.text, style, *fonts, lines);
  if (layout.width <= 0) {
    lines.resize(layout.firstLine);  // nothing to show
    return;
  }

  items.push_back({Kind::Text, clip, static_cast<uint32_t>(texts.size())});
  TextItem& item = texts.emplace_back();
  item.place = place;
  item.text = text.text;
  item.style = style;
  item.alignment = text.alignment;
  item.alpha = color.a;
  item.pivot = pivot;
  item.boxWidth = width;
  item.boxHeight = height;
  item.zoom = zoom;
  item.layout = layout;
  // Where the block of lines lands in the box.
  const float contentW = static_cast<float>(layout.width) * zoom;
  const float contentH = static_cast<float>(layout.Height()) * zoom;
  float x = pivot.x - rect.pivot.x * width, y = pivot.y - (1 - rect.pivot.y) * height;
  if (style.align == TextStyle::Align::Center) x += (width - contentW) / 2;
  else if (style.align == TextStyle::Align::Right) x += width - contentW;
  const int vertical = VerticalOf(text.alignment);
  if (vertical == 1) y += (height - contentH) / 2;
  else if (vertical == 2) y += height - contentH;
  item.left = x;
  item.top = y;
}

}  // namespace draw
