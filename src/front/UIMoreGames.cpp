#include "front/UIMoreGames.h"

#include "data/Strings.h"
#include "engine/Text.h"
#include "framework/Widgets.h"
#include "platform/Services.h"
#include "platform/SystemService.h"

void UIMoreGames::Awake() { titleText = FindComponent<engine::Text>(GetObject(), "Text_Main"); }

void UIMoreGames::Set() { SetText(titleText, Strings::Get().MoreGamesTitle); }

void UIMoreGames::OnClickButton(int index) {
  PlayButtonSound();
  if (index < 0 || index >= GameCount || googleStores[index].empty()) return;
  if (platform::SystemService* system = platform::GetServices().system) system->OpenUrl(googleStores[index]);
}
