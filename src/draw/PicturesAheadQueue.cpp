#include "draw/PicturesAheadQueue.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/SceneObject.h"

namespace draw {

void PicturesAheadQueue::ShowSoon(const engine::SceneObject& object) { Collect(object); }

void PicturesAheadQueue::Collect(const engine::SceneObject& object) {
  if (const auto* image = object.GetComponent<engine::Image>()) {
    const std::string& sprite = image->sprite;
    if (!sprite.empty() && std::find(names.begin() + static_cast<std::ptrdiff_t>(next), names.end(), sprite) == names.end())
      names.push_back(sprite);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i));
}

void PicturesAheadQueue::Step(const DrawAhead& drawAhead, const TakeIn& takeIn) {
  if (next == names.size()) return;
  int taken = 0;
  bool waiting = false;  // a picture before this one is not drawn yet
  for (size_t i = next; i < names.size(); ++i) {
    if (!platform::HasThreads && taken == TakenPerFrame) break;
    const bool drawn = !drawAhead || drawAhead(names[i]);
    if (!drawn) {
      if (!platform::HasThreads) break;
      waiting = true;
      continue;
    }
    if (waiting || taken == TakenPerFrame) continue;
    takeIn(names[i]);
    ++taken;
    next = i + 1;
  }
  if (next == names.size()) {
    names.clear();
    next = 0;
  }
}

}  // namespace draw
