#include "front/UITitle.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/GUIManager.h"
#include "framework/GameManager.h"
#include "framework/Widgets.h"
#include "front/ScrollRectSnap.h"

namespace {

// Null when there is no DataManager or it holds no player, so callers test the result.
MyInfo* Player() {
  DataManager* data = DataManager::Instance();
  return data ? data->myInfo.get() : nullptr;
}

}  // namespace

void UITitle::Awake() {
  engine::SceneObject* self = GetObject();
  goNotice = self->Find("Notice");
  cautionTitle = FindComponent<engine::Text>(goNotice, "Text_Main");
  cautionDesc = FindComponent<engine::Text>(goNotice, "Text");
  okLabel = FindComponent<engine::Text>(goNotice, "Button/Text");
  goStory = self->Find("Story");
  storyImage = FindComponent<engine::Image>(goStory, "Image_Story");
  pageText = FindComponent<engine::Text>(goStory, "Text_Page");
  prevButton = FindComponent<engine::Button>(goStory, "Button_Prev");
  nextButton = FindComponent<engine::Button>(goStory, "Button_Next");
  storyPages = FindComponent<ScrollRectSnap>(goStory, "Image_Story");
}

void UITitle::Start() {
  MyInfo* info = Player();
  // Missing player data counts as a new player.
  if (!info || info->Gold().IsZero()) {
    SetShown(goNotice, false);
    SetShown(goStory, false);
    ChangeScene();
    return;
  }
  SetShown(goNotice, true);
  SetShown(goStory, false);
  const Strings& s = Strings::Get();
  SetText(cautionTitle, s.Caution);
  SetText(cautionDesc, s.CautionDesc);
  SetText(okLabel, s.Ok);
}

void UITitle::ChangeScene() {
  if (GameManager* game = GameManager::Instance()) game->ChangeScene(GameManager::SceneType::Lobby);
}

// The book opens only on the lobby's request, never on the Story flag alone: a returning
// player keeps the flag set and passes to the lobby at every start.
void UITitle::ShowStory() {
  SetShown(goNotice, false);
  if (isStoryRequested) {
    isStoryRequested = false;
    OnShowStory();
    return;
  }
  if (GUIManager* gui = GUIManager::Instance()) gui->FadeInOut([this] { ChangeScene(); });
}

void UITitle::OnShowStory() {
  page = 0;
  SetShown(goStory, true);
  if (prevButton) prevButton->interactable = false;
  if (storyPages) storyPages->SnapTo(page);
}

// A swipe that turns the strip turns the book: the page and the buttons follow it.
void UITitle::Update() {
  // A page is taken over only once the drag has ended, and only while the panel is open.
  if (!storyPages || !goStory || !goStory->ActiveSelf() || !storyPages->View() || storyPages->View()->IsDragging()) return;
  // A strip that reports screen -1 or 17 gives page 0 or 16, which keeps page inside the book.
  const int32_t shown = std::clamp(storyPages->CurrentScreen(), 0, pageCount - 1);
  if (shown == page) return;
  page = shown;
  if (prevButton) prevButton->interactable = page > 0;
  if (nextButton) nextButton->interactable = true;
}

void UITitle::OnClickButton() {
  PlayButtonSound();
  if (Strings::Get().isKorean) ShowStory();
  else OnClickSkipButton();
}

void UITitle::OnClickPrevButton() {
  PlayButtonSound();
  if (page <= 0) return;
  --page;
  if (page == 0 && prevButton) prevButton->interactable = false;
  if (nextButton && !nextButton->interactable) nextButton->interactable = true;
  if (storyPages) storyPages->SnapTo(page);
}

void UITitle::OnClickNextButton() {
  // With 17 pages the last is 16: 16 > 15 leaves through the skip path, while 15 > 15 is false and
  // turns to page 16. The return comes before the sound because the skip handler plays its own.
  if (page > pageCount - 2) {
    OnClickSkipButton();
    return;
  }
  PlayButtonSound();
  ++page;
  if (prevButton && !prevButton->interactable) prevButton->interactable = true;
  if (storyPages) storyPages->SnapTo(page);
}

void UITitle::OnClickSkipButton() {
  PlayButtonSound();
  if (MyInfo* info = Player(); info && info->Story()) info->SaveStory();
  if (GUIManager* gui = GUIManager::Instance()) gui->FadeInOut([this] { ChangeScene(); });
}
