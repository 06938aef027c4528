#pragma once
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "framework/AssetLoader.h"

namespace engine {
class ScrollView;
}

/// The horizontal strip of equal cards that the collection and achievement popups scroll: a
/// scroll view as wide as the screen whose content holds the cards side by side, the first
/// card at the view's left edge. The content's left edge is its pivot, so a card's slot is
/// its index times the card width.
namespace CardStrip {

constexpr float CardWidth = 436;
constexpr float CardHeight = 540;

/// Sizes the scroll view `view` to the screen's base width by `viewHeight`, its content to
/// `count` cards, and shows the strip's start. The content, or nullptr without one.
engine::SceneObject* Prepare(engine::ScrollView* view, int count, float viewHeight);
/// Puts `card` under `content` in slot `index`, at scale 1.
void Place(engine::SceneObject& card, engine::SceneObject* content, int index);

/// `count` copies of the template at `path`, made under `content`, through their behaviour
/// T. A copy without a T is destroyed and left out, and a missing template is logged once by
/// `owner` ("UIMagicManager").
template <class T>
std::vector<T*> MakeCards(std::string_view path, engine::SceneObject* content, int count, const char* owner) {
  std::vector<T*> cards;
  const engine::SceneObject* clone = AssetLoader::Load(path);
  if (!clone || !content) {
    core::LogError(std::string(owner) + ".Awake():: No card template " + std::string(path));
    return cards;
  }
  cards.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* copy = AssetLoader::InstantiateObject(*clone, content);
    T* card = copy ? copy->GetComponent<T>() : nullptr;
    if (card) {
      cards.push_back(card);
    } else if (copy) {
      copy->GetScene()->Destroy(copy);
    }
  }
  return cards;
}

/// Destroys every card's object and empties the list.
template <class T>
void DestroyCards(std::vector<T*>& cards) {
  for (T* card : cards)
    if (engine::Scene* scene = card->GetObject()->GetScene()) scene->Destroy(card->GetObject());
  cards.clear();
}

}  // namespace CardStrip
