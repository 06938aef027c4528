#pragma once
#include "engine/Behaviour.h"

namespace engine {
class Text;
}
class MyInfo;
class BonusItem;
class DoctorStress2;

/// The main menu between the title and the battle: titles, the player's rubies and crystals,
/// the wizard figure, the crystal bonus button and the buttons to the battle, the shops, the
/// options, the other titles, the leaderboards, the store page and the story.
class UILobby : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UILobby)

  void OnClickPlayButton();
  void OnClickShopButton();
  void OnClickItemShopButton();
  void OnClickOptionsButton();
  void OnClickMoreGamesButton();
  void OnClickRankButton();
  void OnClickRateButton();
  void OnClickRateAndReviewButton();
  void OnClickCrystalBonusButton();
  void OnClickShowAdsButton();
  /// A watched rewarded video: ten crystals, told in a notice.
  void OnFinishedAds();
  void OnClickStoryButton();
  /// Marks the story as pending and goes back to the title with its story book open.
  void OnShowStory();
  void OnClickHelpButton();

  /// Shows the player's rubies and crystals.
  void UpdateInfo();
  /// The battle.
  void ChangeScene();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  DoctorStress2* doctorStress = nullptr;
  engine::Text* title = nullptr;
  engine::Text* subTitle = nullptr;
  engine::Text* play = nullptr;
  engine::Text* shop = nullptr;
  engine::Text* rank = nullptr;
  engine::Text* options = nullptr;
  engine::Text* review = nullptr;
  BonusItem* crystalBonusItem = nullptr;
  engine::Text* rubyText = nullptr;
  engine::Text* crystalText = nullptr;
  MyInfo* myInfo = nullptr;
  bool isDone = false;
};
