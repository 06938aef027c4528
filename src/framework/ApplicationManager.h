#pragma once
#include "framework/ManagerSingleton.h"

/// Sets up the screen, answers the back key, and saves the player's state whenever the
/// application is paused or quits.
class ApplicationManager : public ManagerSingleton<ApplicationManager> {
 public:
  ENGINE_NAMED_COMPONENT(ApplicationManager)

  void Init() override;
  void Dispose() override;

  /// What the back key does: closes the top popup, or opens the quit popup.
  void ShowExitPopup();
  void OnClickCloseButton();
  void OnClickQuitButton();
  void OnClickRateButton();
  /// Opens the game's store page (held by DataManager) in the store or the browser, with a
  /// notice thanking the player.
  static void OpenStorePage();

 protected:
  void Update() override;
  void OnApplicationPause(bool paused) override;
  /// Replaces the base's quit step: the managers stay until their objects are destroyed.
  void OnApplicationQuit() override;
};
