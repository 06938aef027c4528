#include "front/UILobby.h"

#include "battle/DoctorStress2.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/Text.h"
#include "framework/ApplicationManager.h"
#include "framework/GUIManager.h"
#include "framework/GameManager.h"
#include "framework/PopupManager.h"
#include "framework/Widgets.h"
#include "front/UITitle.h"

// The bonus button, the ads and the game service come from other parts of the game; the lobby
// uses each one once it is part of the build.
#if __has_include("data/BonusItem.h")
#include "data/BonusItem.h"
#define ORVALITH_HAS_BONUS_ITEM 1
#endif
#if __has_include("shop/AdsManager.h")
#include "shop/AdsManager.h"
#define ORVALITH_HAS_ADS 1
#endif
#if __has_include("progression/GameServiceManager.h")
#include "progression/GameServiceManager.h"
#define ORVALITH_HAS_GAME_SERVICE 1
#endif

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
#ifdef ORVALITH_HAS_BONUS_ITEM
  crystalBonusItem = FindComponent<BonusItem>(self, "BT/BT_Crystal");
#endif
  rubyText = FindComponent<engine::Text>(self, "Ruby/Text");
  crystalText = FindComponent<engine::Text>(self, "Crystal/Text");
}

void UILobby::Start() {
  isDone = true;
  if (DataManager* data = DataManager::Instance()) myInfo = data->myInfo.get();
  const Strings& s = Strings::Get();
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
#ifdef ORVALITH_HAS_BONUS_ITEM
  if (crystalBonusItem) {
    crystalBonusItem->Init();
    crystalBonusItem->StartTimer();
  }
#endif
}

void UILobby::OnEnable() {
  // Rubies and crystals won in the battle show as soon as the lobby is back.
  if (isDone) UpdateInfo();
}

void UILobby::Update() {
#ifdef ORVALITH_HAS_BONUS_ITEM
  if (crystalBonusItem) crystalBonusItem->UpdateTimer();
#endif
}

void UILobby::UpdateInfo() {
  if (!myInfo) return;
  if (rubyText) core::FormatTo(rubyText->text, "{0:N0}", myInfo->Ruby());
  if (crystalText) core::FormatTo(crystalText->text, "{0:N0}", myInfo->Crystal());
}

void UILobby::ChangeScene() {
  if (GameManager* game = GameManager::Instance()) game->ChangeScene(GameManager::SceneType::Game);
}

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
#ifdef ORVALITH_HAS_GAME_SERVICE
  if (GameServiceManager* service = GameServiceManager::Instance()) service->ShowLeaderboardUI();
#endif
}

void UILobby::OnClickRateButton() {
  PlayButtonSound();
  ApplicationManager::OpenStorePage();
}

void UILobby::OnClickRateAndReviewButton() {
  PlayButtonSound();
  ApplicationManager::OpenStorePage();
}

void UILobby::OnClickCrystalBonusButton() {
#ifdef ORVALITH_HAS_BONUS_ITEM
  if (!crystalBonusItem) return;
  if (!crystalBonusItem->EnableItem()) {
    OnClickShowAdsButton();
    return;
  }
  PlayButtonSound();
  crystalBonusItem->GetItem();
  UpdateInfo();
#else
  PlayButtonSound();
#endif
}

void UILobby::OnClickShowAdsButton() {
  PlayButtonSound();
#ifdef ORVALITH_HAS_ADS
  if (AdsManager* ads = AdsManager::Instance())
    ads->ShowAd(AdsManager::AdPlacement::rewardedVideo, [this] { OnFinishedAds(); }, nullptr);
#endif
}

void UILobby::OnFinishedAds() {
  if (myInfo) myInfo->AddCrystal(10);
  UpdateInfo();
}

void UILobby::OnClickStoryButton() {
  PlayButtonSound();
  if (GUIManager* gui = GUIManager::Instance()) gui->FadeInOut([this] { OnShowStory(); });
}

void UILobby::OnShowStory() {
  if (myInfo) myInfo->SetStory(true);
  if (GUIManager* gui = GUIManager::Instance())
    if (UITitle* titleScreen = gui->Get<UITitle>(GUIManager::LayerType::Title)) titleScreen->ShowStory();
  if (GameManager* game = GameManager::Instance()) game->ChangeScene(GameManager::SceneType::Title);
}

void UILobby::OnClickHelpButton() { PlayButtonSound(); }
