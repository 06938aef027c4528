#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}
class ScrollRectSnap;

/// The title screen, the first one shown. A new player (no gold) goes straight on to the
/// lobby; a returning player first sees a caution notice whose button fades to the lobby.
/// Also holds the story panel, a book of 17 pages: a snapping strip of pictures that follows the
/// page the panel's buttons turn to, and that the finger may swipe.
class UITitle : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UITitle)

  static constexpr int32_t pageCount = 17;

  /// Shows the lobby.
  void ChangeScene();
  /// Hides the notice; opens the story panel when the lobby's Story button asked for it
  /// (RequestStory), otherwise fades to the lobby.
  void ShowStory();
  /// Opens the story panel at page 0.
  void OnShowStory();
  /// A one-time mark: the next ShowStory opens the book instead of passing to the lobby.
  void RequestStory() { isStoryRequested = true; }
  void OnClickButton();
  void OnClickPrevButton();
  void OnClickNextButton();
  void OnClickSkipButton();
  void Paging() {}

  int32_t Page() const { return page; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::SceneObject* goNotice = nullptr;
  engine::Text* cautionTitle = nullptr;
  engine::Text* cautionDesc = nullptr;
  engine::Text* okLabel = nullptr;
  engine::SceneObject* goStory = nullptr;
  engine::Image* storyImage = nullptr;
  engine::Text* pageText = nullptr;
  engine::Button* prevButton = nullptr;
  engine::Button* nextButton = nullptr;
  /// The strip of pages inside "Image_Story", when the scene gives one.
  ScrollRectSnap* storyPages = nullptr;
  int32_t page = 0;
  bool isStoryRequested = false;
};
