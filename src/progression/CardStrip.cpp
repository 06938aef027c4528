/*
 * Lays out a horizontal row of equally wide cards in a scroll view. Prepare sizes the content and
 * returns it; Place then hangs each card on it by index.
 */
#include "progression/CardStrip.h"

#include "engine/RectTransform.h"
#include "engine/ScrollView.h"
#include "framework/GUIManager.h"

namespace CardStrip {

engine::SceneObject* Prepare(engine::ScrollView* view, int count, float viewHeight) {
  if (!view) return nullptr;
  // The object found by name is stored in the view below, so a later call skips the search.
  engine::SceneObject* content = view->content ? view->content : view->GetObject()->FindDeep("Content");
  if (!content) return nullptr;
  view->content = content;
  GUIManager* gui = GUIManager::Instance();
  const float width = gui ? gui->BaseScreenWidth() : 1280;
  if (auto* rect = view->GetObject()->GetComponent<engine::RectTransform>()) rect->sizeDelta = {width, viewHeight};
  if (auto* rect = content->GetComponent<engine::RectTransform>()) {
    rect->sizeDelta = {CardWidth * static_cast<float>(count), CardHeight};
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    // With the pivot at the left edge, the content grows to the right from its origin as cards are
    // added.
    rect->pivot = {0, 0.5f};
  }
  // The view's pivot is its centre; its left edge is half the width to the left.
  view->contentOrigin = {-width / 2, 0, 0};
  content->GetTransform().SetLocalPosition(view->contentOrigin);
  view->velocity = {0, 0};
  return content;
}

void Place(engine::SceneObject& card, engine::SceneObject* content, int index) {
  if (content) card.SetParent(content);
  engine::Transform& t = card.GetTransform();
  // The half step centres a card in its slot: index 0 lies at 0.5 card widths, index 2 at 2.5.
  t.SetLocalPosition({CardWidth * (static_cast<float>(index) + 0.5f), 0, 0});
  t.SetLocalScale({1, 1, 1});
}

}  // namespace CardStrip
