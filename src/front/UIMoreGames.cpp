/*
 * Opens the chosen store link through the system service; a bad index or an empty link only
 * clicks.
 */
#include "front/UIMoreGames.h"

#include "framework/Widgets.h"
#include "platform/Services.h"
#include "platform/SystemService.h"

void UIMoreGames::OnClickButton(int index) {
  PlayButtonSound();
  if (index < 0 || index >= GameCount || googleStores[index].empty()) return;
  if (platform::SystemService* system = platform::GetServices().system) system->OpenUrl(googleStores[index]);
}
