#pragma once
// Whether the texts of a screen fit their boxes as the renderer lays them out: a check any
// screen's render test can run on its own objects.
//
//   Draw();                                                // the letterbox of a drawn frame
//   for (const TextMisfit& m : MisfittingTexts(drawer, *popup)) ADD_FAILURE() << m.Describe();
#include <algorithm>
#include <string>
#include <vector>

#include "backend/sdl/SdlRenderer.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

struct TextMisfit {
  std::string path;
  std::string text;
  backend::SdlRenderer::TextLayout layout;

  std::string Describe() const {
    return path + ": \"" + text + "\" takes " + std::to_string(layout.width) + " x " + std::to_string(layout.height) +
           " px in " + std::to_string(layout.lines) + " line(s) at " + std::to_string(layout.pixels) + " of " +
           std::to_string(layout.askedPixels) + " px (floor " + std::to_string(layout.floorPixels) + ") in a box of " +
           std::to_string(static_cast<int>(layout.boxWidth)) + " x " + std::to_string(static_cast<int>(layout.boxHeight)) +
           (layout.clipped ? ", cut at its box" : "");
  }
};

namespace text_fit_detail {

/// Counters fit every figure of up to this many digits (with separators) whole; past it, a
/// figure is cut at its box at the floor size.
constexpr int WholeDigits = 24;

inline int Digits(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

inline void Walk(backend::SdlRenderer& drawer, const engine::SceneObject& o, const std::string& path, float minShare,
                 std::vector<TextMisfit>& out) {
  if (!o.ActiveSelf()) return;
  backend::SdlRenderer::TextLayout layout;
  const engine::Text* text = o.GetComponent<engine::Text>();
  if (text && drawer.LayOutText(o, layout)) {
    // A pixel of slack for rounding; a best-fit text may shrink, but not out of reading: a
    // counter (a text that does not wrap, with a floor) down to its floor, keeping one line per
    // line of its text, and cut at its box only for a figure longer than WholeDigits.
    const bool counter = !text->wrap && text->bestFit && text->minSize > 0;
    const bool cutAsMeant = counter && layout.clipped && Digits(text->text) > WholeDigits &&
                            layout.pixels == layout.floorPixels;
    const bool wide = static_cast<float>(layout.width) > layout.boxWidth + 1 && !cutAsMeant;
    const bool tall = static_cast<float>(layout.height) > layout.boxHeight + 1;
    const bool tiny = counter ? layout.pixels < layout.floorPixels
                              : static_cast<float>(layout.pixels) < minShare * static_cast<float>(layout.askedPixels);
    const int textLines = 1 + static_cast<int>(std::count(text->text.begin(), text->text.end(), '\n'));
    const bool wrapped = !text->wrap && layout.lines > textLines;
    if (wide || tall || tiny || wrapped) out.push_back({path, text->text, layout});
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) Walk(drawer, *o.Child(i), path + "/" + o.Child(i)->Name(), minShare, out);
}

}  // namespace text_fit_detail

/// Every shown text at or below `root` that does not fit its box: wider or taller than its
/// rectangle, or shrunk (best fit) below `minShare` of its own size (a counter: below its floor,
/// or broken over more lines than its text has). Texts of a scrolling strip count wherever it
/// is scrolled to. Draw a frame first, for the letterbox.
inline std::vector<TextMisfit> MisfittingTexts(backend::SdlRenderer& drawer, const engine::SceneObject& root,
                                               float minShare = 0.6f) {
  std::vector<TextMisfit> out;
  text_fit_detail::Walk(drawer, root, root.Name(), minShare, out);
  return out;
}
