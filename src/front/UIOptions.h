#pragma once
#include <string_view>

#include "data/SaveTransfer.h"
#include "framework/Popup.h"

namespace engine {
class Text;
}

/// The options popup: music and effect switches (each with an "Off" mark), the store page,
/// quitting the game, and moving the saved game between installations: Export copies the
/// transfer text to the clipboard and writes it beside the saved game; Import reads it from
/// the clipboard, checks it, asks with its stage and gold, and writes it through the store.
class UIOptions : public Popup {
 public:
  ENGINE_COMPONENT(UIOptions)

  /// The file Export writes in the saved game's folder.
  static constexpr const char* ExportFileName = "orvalith-save.txt";

  void Set() override;

  void OnClickBgm();
  void OnClickEffect();
  void OnClickRateButton();
  void OnClickExitButton();
  void OnClickExportButton();
  void OnClickImportButton();

 protected:
  void Awake() override;

 private:
  // Opens the notice over the options with one OK button; with no actions OK closes it.
  static void ShowNotice(std::string_view desc, Popup::Actions actions = {}, bool isCancel = true);
  // The confirmed import: written through the store, then the game closes to start anew.
  void ApplyImport();

  engine::Text* titleText = nullptr;
  engine::SceneObject* bgmOffImage = nullptr;
  engine::SceneObject* effectOffImage = nullptr;
  engine::Text* rateAndReview = nullptr;
  engine::Text* gameQuit = nullptr;
  engine::Text* exportLabel = nullptr;
  engine::Text* importLabel = nullptr;
  /// The checked text waiting for the player's answer.
  SaveTransfer::Values pendingImport;
};
