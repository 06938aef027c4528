/*
 * Offers a rewarded video and passes its outcome on. Init fills the texts, the ad button closes
 * the popup and gives AdsManager two callbacks, and the one for success runs callback 0, which
 * came from the popup's opener and holds the actual reward. The item shop and a notice can be
 * opened from here too, and the notice's answer comes back through OnClose.
 */
#include "shop/UIShowAds.h"

#include "data/Strings.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "framework/Widgets.h"
#include "front/UINotice.h"
#include "shop/AdsManager.h"

void UIShowAds::Awake() { FindTexts(); }

void UIShowAds::FindTexts() {
  if (isFound) return;
  isFound = true;
  const engine::SceneObject* self = GetObject();
  titleText = FindComponent<engine::Text>(self, "Text_Main");
  descriptionText = FindComponent<engine::Text>(self, "Text_Explain");
  subText = FindComponent<engine::Text>(self, "Text_Sub");
  itemShopText = FindComponent<engine::Text>(self, "Bt_Shop/Text");
  showAdsText = FindComponent<engine::Text>(self, "Bt_Upgrade/Text");
}

void UIShowAds::Init(AdsType type) {
  // The opener may fill the popup before it was ever shown.
  FindTexts();
  adsType = type;
  const Strings& s = Strings::Get();
  SetText(titleText, s.GetUpgrades(10, 0));
  SetText(descriptionText, s.GetUpgrades(10, 1));
  SetText(subText, s.CrystalArousal);
  SetText(itemShopText, s.ButtonItemShop);
  SetText(showAdsText, s.ButtonShowAds);
}

void UIShowAds::OnClickShowAdsButton() {
  OnClickCloseButton();
  // Both lambdas capture this, so the object and its callback 0 have to outlast the ad, although
  // the popup is closed by then. Without an AdsManager the click just closes the popup.
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowAd(AdsManager::AdPlacement::rewardedVideo, [this] { OnRewardAds(); }, [this] { OnError(); });
}

void UIShowAds::OnRewardAds() { RunCallback(0); }

void UIShowAds::OnError() {}

void UIShowAds::OnClickShopButton() {
  PlayButtonSound();
  if (PopupManager* popups = PopupManager::Instance()) popups->Show(PopupType::ItemShop, true, {});
}

void UIShowAds::OnClickQuestionButton() {
  PlayButtonSound();
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  popups->Show(PopupType::Notice, true, {[this] { OnClose(); }});
  const Strings& s = Strings::Get();
  if (UINotice* notice = popups->GetPopup<UINotice>(PopupType::Notice)) notice->Set(s.NoticeTitle, s.AdsDesc, s.Ok);
}

void UIShowAds::OnClose() {
  if (PopupManager* popups = PopupManager::Instance()) popups->Hide();
}
