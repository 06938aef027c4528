#include "progression/UIHero.h"

#include "battle/Game.h"
#include "battle/HeroManager.h"
#include "core/Format.h"
#include "data/AchievementId.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "framework/PopupManager.h"
#include "framework/SoundManager.h"
#include "framework/UIToast.h"
#include "framework/Widgets.h"
#include "progression/UIComplete.h"
#include "progression/UIHeroManager.h"

namespace {

// Counts of materials in stock and short of the need.
constexpr engine::Color EnoughColor{0.6f, 1.0f, 0.55f, 1};
constexpr engine::Color ShortColor{1.0f, 0.55f, 0.5f, 1};

engine::Text* LabelOf(engine::SceneObject* o) { return o ? o->GetComponentInChildren<engine::Text>(true) : nullptr; }

// Reads the object's own flag, so a hidden parent doesn't change the answer.
bool IsShownSelf(const engine::SceneObject* o) { return o && o->ActiveSelf(); }

MyInfo* Player() {
  DataManager* data = DataManager::Instance();
  return data ? data->myInfo.get() : nullptr;
}

}  // namespace

void UIHero::Awake() {
  engine::SceneObject* o = GetObject();
  heroImage = FindComponent<engine::Image>(o, "Hero");
  heroName = FindComponent<engine::Text>(o, "Text_Name");
  goButton = o->Find("Button");
  goButton2 = o->Find("Button2");
  buttonImages = {goButton ? goButton->Find("Enable") : nullptr, goButton ? goButton->Find("Disable") : nullptr};
  button2Images = {goButton2 ? goButton2->Find("Enable") : nullptr, goButton2 ? goButton2->Find("Disable") : nullptr};
  enableText = LabelOf(buttonImages[0]);
  disableText = LabelOf(buttonImages[1]);
  enableText2 = LabelOf(button2Images[0]);
  disableText2 = LabelOf(button2Images[1]);
  arousalCrystalImage = o->Find("ArousalCrystal");
  arousalCrystalText = FindComponent<engine::Text>(o, "Text_Num");
  goItem = o->Find("Items");
  for (int i = 0; i < ItemCount; ++i) {
    core::FormatTo(buffer, "Item{0}", i + 1);
    engine::SceneObject* item = goItem ? goItem->Find(buffer) : nullptr;
    itemImages[static_cast<size_t>(i)] = FindComponent<engine::Image>(item, "Image");
    itemCounts[static_cast<size_t>(i)] = FindComponent<engine::Text>(item, "Count");
  }
  // Remembered before SetEnableBuyButton can centre the button, as its original x couldn't be
  // recovered afterwards.
  if (goButton) createPosition = goButton->GetTransform().LocalPosition();
  buffer.reserve(16);
}

// The number is 0-based here and indexes the pictures, prices and material tables, while the
// player's heroes count from 1: card 0 asks for hero 1.
void UIHero::Set(UIHeroManager& manager, int number) {
  heroManager = &manager;
  index = number;
  const size_t at = static_cast<size_t>(number);
  if (heroImage && at < manager.heroSprites.size() && heroImage->sprite != manager.heroSprites[at])
    heroImage->sprite = manager.heroSprites[at];
  const Strings& s = Strings::Get();
  SetText(heroName, s.GetHeroNames(number));
  SetText(enableText, s.ButtonCreate);
  SetText(disableText, s.ButtonCreate);
  SetText(enableText2, s.Buy);
  SetText(disableText2, s.Buy);
  arousalCrystalNum = at < BuyCrystals.size() ? BuyCrystals[at] : 0;
  core::FormatTo(buffer, "x{0}", arousalCrystalNum);
  SetText(arousalCrystalText, buffer);

  MyInfo* info = Player();
  DataManager* data = DataManager::Instance();
  if (!info || !data || at >= DataManager::TotalHeroCount) return;
  // An owned hero needs no materials or price, so the card takes its final look and the stock
  // isn't examined.
  if (info->ContainHero(number + 1)) {
    AlreadyCreatedHero();
    return;
  }
  bool enough = true;
  for (int i = 0; i < ItemCount; ++i) {
    const int kind = data->heroItemTypes[at][static_cast<size_t>(i)];
    const int need = data->heroItemNums[at][static_cast<size_t>(i)];
    const int stock = info->GetItems(kind);
    // Material pictures start at kind 4, so kind 6 uses picture 2. A kind below 4 wraps to a huge
    // unsigned value, fails the size test and leaves the picture alone.
    const size_t k = static_cast<size_t>(kind - 4);
    engine::Image* image = itemImages[static_cast<size_t>(i)];
    if (image && k < manager.itemSprites.size() && image->sprite != manager.itemSprites[k])
      image->sprite = manager.itemSprites[k];
    if (engine::Text* count = itemCounts[static_cast<size_t>(i)]) {
      core::FormatTo(buffer, "{0}/{1}", stock, need);
      count->SetText(buffer);
      count->color = stock >= need ? EnoughColor : ShortColor;
    }
    // One short material is enough to lock creation, but the loop goes on so that every count is
    // still written.
    enough = enough && stock >= need;
  }
  SetShown(buttonImages[0], enough);
  SetShown(buttonImages[1], !enough);
  // Buying is offered only when materials are short. With a price of 50, a stock of 50 enables the
  // button and 49 shows it disabled.
  if (enough) SetEnableBuyButton(false, false);
  else SetEnableBuyButton(true, info->Crystal() >= arousalCrystalNum);
}

void UIHero::SetEnableBuyButton(bool enable, bool buyable) {
  // Alone, the create button stands in the middle of the card.
  if (goButton) {
    engine::Transform& t = goButton->GetTransform();
    // Only x changes: 0 when the button stands alone, the remembered x when the buy button is
    // beside it.
    t.SetLocalPosition({enable ? createPosition.x : 0, t.LocalPosition().y, t.LocalPosition().z});
  }
  SetShown(arousalCrystalImage, enable);
  SetShown(arousalCrystalText ? arousalCrystalText->GetObject() : nullptr, enable);
  SetShown(goButton2, enable);
  // A hidden buy button keeps its last look; IsBuyEnabled tests visibility first, so that stale
  // look never counts.
  if (!enable) return;
  SetShown(button2Images[0], buyable);
  SetShown(button2Images[1], !buyable);
}

// Moves the picture and name into the space left by the hidden parts. Set doesn't move them back,
// so this look is final for the card.
void UIHero::AlreadyCreatedHero() {
  if (heroImage) heroImage->GetTransform().SetLocalPosition({0, 0, 0});
  if (heroName) heroName->GetTransform().SetLocalPosition({0, -200, 0});
  SetShown(goItem, false);
  SetShown(goButton, false);
  SetEnableBuyButton(false, false);
}

// Both flags matter: AlreadyCreatedHero hides the whole button but leaves its "Enable" child as it
// was.
bool UIHero::IsCreateEnabled() const { return IsShownSelf(goButton) && IsShownSelf(buttonImages[0]); }
bool UIHero::IsBuyShown() const { return IsShownSelf(goButton2); }
bool UIHero::IsBuyEnabled() const { return IsBuyShown() && IsShownSelf(button2Images[0]); }

void UIHero::OnClickCreateButton() {
  if (!IsCreateEnabled()) {
    // A greyed button: the materials are missing (a hero created has no buttons).
    UIToast::Show(Strings::Get().ToastHeroNeedsItems);
    return;
  }
  ShowPresentation(false);
}

void UIHero::OnClickBuyButton() {
  if (!IsBuyEnabled()) {
    UIToast::Show(Strings::Get().ToastHeroNeedsCrystals);
    return;
  }
  SetEnableBuyButton(false, false);
  SetShown(buttonImages[0], true);
  SetShown(buttonImages[1], false);
  ShowPresentation(true);
}

// The confirmation captures this card by pointer, so the card must outlive the wait for it.
void UIHero::ShowPresentation(bool isBought) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayLocal("Upgrade", 1.0f, false);
  PopupManager* popups = PopupManager::Instance();
  if (!popups) return;
  popups->Show(PopupType::Complete, {});
  // The card remembers in the confirmation it hands over whether its buy button opened the
  // presentation; that confirmation takes the crystals. A presentation left by the back key
  // drops its confirmation, so the purchase is forgotten and costs nothing.
  if (UIComplete* complete = popups->GetPopup<UIComplete>(PopupType::Complete))
    complete->Set(false, index + 1, [this, isBought] { OnConfirm(isBought); });
}

void UIHero::OnConfirm(bool isBought) {
  MyInfo* info = Player();
  // Ownership is tested again because the answer arrives later than the click; a hero gained
  // meanwhile costs nothing.
  if (!info || info->ContainHero(index + 1)) return;
  if (isBought) {
    // The same check the purchase makes: a stock that no longer covers the price buys nothing.
    if (info->Crystal() < arousalCrystalNum) {
      // Refreshes the popup so its buttons match the stock that has just proved too small.
      if (heroManager) heroManager->Set();
      return;
    }
    // Paid before OnCreate, so the save there comes after both the crystals and the materials are
    // taken.
    info->UseCrystals(arousalCrystalNum);
    if (heroManager) heroManager->UpdateCrystal();
  }
  OnCreate();
}

void UIHero::OnCreate() {
  MyInfo* info = Player();
  DataManager* data = DataManager::Instance();
  const size_t at = static_cast<size_t>(index);
  // The bound keeps the material tables from being read past their end, and an owned hero is
  // refused before anything is used.
  if (!info || !data || at >= DataManager::TotalHeroCount || info->ContainHero(index + 1)) return;
  // Materials the stock covers are used; a bought hero leaves the short ones as they are.
  for (int i = 0; i < ItemCount; ++i)
    info->UseItem(data->heroItemTypes[at][static_cast<size_t>(i)], data->heroItemNums[at][static_cast<size_t>(i)]);
  info->Save();
  if (HeroManager* heroes = HeroManager::Instance()) heroes->CreateHero(index + 1, true);
  AlreadyCreatedHero();
  // Materials used here may be needed by other heroes, so the manager is refreshed as well as this
  // card.
  if (heroManager) heroManager->Set();
  const int progress = data->GetAchievementProgress(static_cast<int>(AchievementId::HeroCreating), true);
  Game* game = heroManager ? heroManager->GetGame() : nullptr;
  // Reporting and the achievements icon need both a positive progress and a battle to show them;
  // the hero is created either way.
  if (progress > 0 && game) {
    game->ReportHeroCreating(progress);
    game->ShowIcon(Game::IconType::Achievements, true);
  }
}
