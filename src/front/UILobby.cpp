#include "front/UILobby.h"

#include "battle/DoctorStress2.h"
#include "battle/Game.h"
#include "core/Format.h"
#include "data/BonusItem.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/Text.h"
#include "framework/ApplicationManager.h"
#include "framework/GUIManager.h"
#include "framework/GameManager.h"
#include "framework/PopupManager.h"
#include "framework/UIToast.h"
#include "framework/Widgets.h"
#include "front/UITitle.h"
#include "progression/GameServiceManager.h"
#include "shop/AdsManager.h"

void UILobby::Awake() {
  engine::SceneObject* self = GetObject();
  doctorStress = FindComponent<DoctorStress2>(self, "DoctorStress");
  title = FindComponent<engine::Text>(self, "Text_Main");
  subTitle = FindComponent<engine::Text>(self, "Text_subtitle");
  play = FindComponent<engine::Text>(self, "BT/BT_Start/Text");
  shop = FindComponent<engine::Text>(self, "BT/BT_Store/Text");
  rank = FindComponent<engine::Text>(self, "BT/BT_Rank/Text");
  options = FindComponent<engine::Text>(self, "BT/BT_Option/Text");
  review = FindComponent<engine::Text>(self, "BT/BT_Review/Text");
  crystalBonusItem = FindComponent<BonusItem>(self, "BT/BT_Crystal");
  rubyText = FindComponent<engine::Text>(self, "Ruby/Text");
  crystalText = FindComponent<engine::Text>(self, "Crystal/Text");
}

void UILobby::Start() {
  // From here on OnEnable may refresh the counters. Before this the player's record has not been
  // fetched, so there would be nothing to show.
  isDone = true;
  // Without a DataManager myInfo stays null; UpdateInfo then leaves the counters as they are and
  // OnFinishedAds adds nothing.
  if (DataManager* data = DataManager::Instance()) myInfo = data->myInfo.get();
  const Strings& s = Strings::Get();
  // The story button is hidden for every language but Korean.
  if (!s.isKorean) SetShown(GetObject()->Find("BT/BT_Story"), false);
  SetText(title, s.GameTitle);
  SetText(subTitle, s.SubTitle);
  SetText(play, s.GamePlay);
  SetText(shop, s.Shop);
  SetText(rank, s.Rank);
  SetText(options, s.Options);
  SetText(review, s.RateReview);
  UpdateInfo();
  if (doctorStress) doctorStress->Init(true);
  if (crystalBonusItem) {
    // Init comes before StartTimer, and Update then drives the timer once per frame.
    crystalBonusItem->Init();
    crystalBonusItem->StartTimer();
  }
}

void UILobby::OnEnable() {
  // Rubies and crystals won in the battle show as soon as the lobby is back.
  if (isDone) UpdateInfo();
}

void UILobby::Update() {
  if (crystalBonusItem) crystalBonusItem->UpdateTimer();
}

void UILobby::UpdateInfo() {
  if (!myInfo) return;
  if (rubyText) core::FormatTo(rubyText->text, "{0:N0}", myInfo->Ruby());
  if (crystalText) core::FormatTo(crystalText->text, "{0:N0}", myInfo->Crystal());
}

void UILobby::ChangeScene() {
  if (GameManager* game = GameManager::Instance()) game->ChangeScene(GameManager::SceneType::Game);
}

// The battle music is requested before the fade begins, while ChangeScene waits in the callback.
// The callback holds `this`, so the lobby must still exist when the fade runs it.
void UILobby::OnClickPlayButton() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM("BGGame", 0.5f, 1, true, true);
  PlayButtonSound();
  if (GUIManager* gui = GUIManager::Instance()) gui->FadeInOut([this] { ChangeScene(); });
}

void UILobby::OnClickShopButton() {
  PlayButtonSound();
  if (PopupManager* popups = PopupManager::Instance()) popups->Show(PopupType::RubyShop, true, true, {});
}

void UILobby::OnClickItemShopButton() {
  PlayButtonSound();
  if (PopupManager* popups = PopupManager::Instance()) popups->Show(PopupType::ItemShop, true, true, {});
}

void UILobby::OnClickOptionsButton() {
  PlayButtonSound();
  if (PopupManager* popups = PopupManager::Instance()) popups->Show(PopupType::Options, true, true, {});
}

void UILobby::OnClickMoreGamesButton() {
  PlayButtonSound();
  if (PopupManager* popups = PopupManager::Instance()) popups->Show(PopupType::MoreGames, true, true, {});
}

void UILobby::OnClickRankButton() {
  PlayButtonSound();
  if (GameServiceManager* service = GameServiceManager::Instance()) service->ShowLeaderboardUI();
}

void UILobby::OnClickRateButton() {
  PlayButtonSound();
  ApplicationManager::OpenStorePage();
}

void UILobby::OnClickRateAndReviewButton() {
  PlayButtonSound();
  ApplicationManager::OpenStorePage();
}

// One button with two roles: it collects the bonus when EnableItem allows it, and otherwise asks
// for a rewarded video. That branch returns before the click sound here, because
// OnClickShowAdsButton plays its own and the player would hear two.
void UILobby::OnClickCrystalBonusButton() {
  if (!crystalBonusItem) return;
  if (!crystalBonusItem->EnableItem()) {
    OnClickShowAdsButton();
    return;
  }
  PlayButtonSound();
  crystalBonusItem->GetItem();
  // The counters do not follow the record by themselves, so they are rewritten after the item is
  // taken.
  UpdateInfo();
}

// Nothing is credited here: the crystals come from OnFinishedAds, which AdsManager receives as a
// callback.
void UILobby::OnClickShowAdsButton() {
  PlayButtonSound();
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowAd(AdsManager::AdPlacement::rewardedVideo, [this] { OnFinishedAds(); }, nullptr);
}

void UILobby::OnFinishedAds() {
  if (myInfo) myInfo->AddCrystal(Game::VideoCrystals);
  UpdateInfo();
  UIToast::Show(core::Format(Strings::Get().ToastVideoReward, Game::VideoCrystals));
}

void UILobby::OnClickStoryButton() {
  PlayButtonSound();
  if (GUIManager* gui = GUIManager::Instance()) gui->FadeInOut([this] { OnShowStory(); });
}

void UILobby::OnShowStory() {
  if (myInfo) myInfo->SetStory(true);
  if (GUIManager* gui = GUIManager::Instance())
    if (UITitle* titleScreen = gui->Get<UITitle>(GUIManager::LayerType::Title)) {
      titleScreen->RequestStory();
      titleScreen->ShowStory();
    }
  if (GameManager* game = GameManager::Instance()) game->ChangeScene(GameManager::SceneType::Title);
}

void UILobby::OnClickHelpButton() { PlayButtonSound(); }
