#pragma once
#include "framework/Popup.h"

namespace engine {
class Text;
}

/// The offer to watch a rewarded video for arousal crystals, opened by a crystal boost button
/// when the player has none. The opener's first answer is the reward; the popup also leads to
/// the item shop and explains the daily limit of videos.
class UIShowAds : public Popup {
 public:
  ENGINE_COMPONENT(UIShowAds)
  using Popup::Set;

  /// Which boost opened the offer; texts and reward are the same for all.
  enum class AdsType { SuperPower = 0, SpaceMonsterAttack = 1, AutoFire = 2, TimeStopper = 3 };

  /// Called by the opener right after showing the popup: keeps the kind, fills the texts.
  void Init(AdsType adsType);
  /// The button "Bt_Upgrade": closes the popup, then asks for a rewarded video.
  void OnClickShowAdsButton();
  /// A video was watched to the end: runs the opener's first answer.
  void OnRewardAds();
  /// A video was skipped or failed: nothing.
  void OnError();
  /// The button "Bt_Shop": the item shop over this popup.
  void OnClickShopButton();
  /// The question button: the notice about the daily limit of videos.
  void OnClickQuestionButton();
  /// Closes the notice, back to this popup.
  void OnClose();

  AdsType GetAdsType() const { return adsType; }

 protected:
  void Awake() override;

 private:
  void FindTexts();

  engine::Text* titleText = nullptr;
  engine::Text* descriptionText = nullptr;
  engine::Text* subText = nullptr;
  engine::Text* itemShopText = nullptr;
  engine::Text* showAdsText = nullptr;
  AdsType adsType = AdsType::SpaceMonsterAttack;
  bool isFound = false;
};
