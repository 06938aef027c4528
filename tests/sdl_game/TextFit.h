#pragma once
// Whether the texts of a screen fit their boxes as the renderer lays them out: a check any
// screen's render test can run on its own objects.
//
//   Draw();                                                // the letterbox of a drawn frame
//   for (const TextMisfit& m : MisfittingTexts(drawer, *popup)) ADD_FAILURE() << m.Describe();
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
           " px at " + std::to_string(layout.pixels) + " of " + std::to_string(layout.askedPixels) + " px in a box of " +
           std::to_string(static_cast<int>(layout.boxWidth)) + " x " + std::to_string(static_cast<int>(layout.boxHeight));
  }
};

namespace text_fit_detail {

inline void Walk(backend::SdlRenderer& drawer, const engine::SceneObject& o, const std::string& path, float minShare,
                 std::vector<TextMisfit>& out) {
  if (!o.ActiveSelf()) return;
  backend::SdlRenderer::TextLayout layout;
  if (o.GetComponent<engine::Text>() && drawer.LayOutText(o, layout)) {
    // A pixel of slack for rounding; a best-fit text may shrink, but not out of reading.
    const bool wide = static_cast<float>(layout.width) > layout.boxWidth + 1;
    const bool tall = static_cast<float>(layout.height) > layout.boxHeight + 1;
    const bool tiny = static_cast<float>(layout.pixels) < minShare * static_cast<float>(layout.askedPixels);
    if (wide || tall || tiny) out.push_back({path, o.GetComponent<engine::Text>()->text, layout});
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) Walk(drawer, *o.Child(i), path + "/" + o.Child(i)->Name(), minShare, out);
}

}  // namespace text_fit_detail

/// Every shown text at or below `root` that does not fit its box: wider or taller than its
/// rectangle, or shrunk (best fit) below `minShare` of its own size. Texts of a scrolling
/// strip count wherever it is scrolled to. Draw a frame first, for the letterbox.
inline std::vector<TextMisfit> MisfittingTexts(backend::SdlRenderer& drawer, const engine::SceneObject& root,
                                               float minShare = 0.6f) {
  std::vector<TextMisfit> out;
  text_fit_detail::Walk(drawer, root, root.Name(), minShare, out);
  return out;
}
