#include "Strategy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "SimGame.h"
#include "battle/Game.h"
#include "core/Decimal.h"
#include "data/DataManager.h"
#include "data/Item.h"
#include "data/MyInfo.h"
#include "data/Upgrade.h"
#include "data/UpgradeType.h"
#include "data/Upgrades.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "framework/PopupManager.h"

namespace sim {
namespace {

constexpr const char* LobbyPlay = "Canvas2d/2_Lobby/Lobby/BT/BT_Start";
constexpr const char* Lobby = "Canvas2d/2_Lobby";
constexpr const char* Battle = "Canvas2d/3_Game/Game";
constexpr const char* TapArea = "Canvas2d/3_Game/Game/TapArea";
constexpr const char* Items = "Canvas2d/3_Game/Game/Items";
constexpr const char* UpgradeButton = "Canvas2d/3_Game/Game/Bt_MagicUpdate";
constexpr const char* HeroesButton = "Canvas2d/3_Game/Game/Buttons/Bt_Heroes";

// The battle's boost buttons by index (their objects are Bt_Item1 ... Bt_Item6).
enum StoneButton { PowerStoneButton = 0, HeroStoneButton, SuperPowerButton, CrystalButton, AutoFireButton };

// A person needs a moment between two presses; the game gets a few frames to answer.
constexpr double PressPause = 0.1;
// Seconds between two looks at the upgrade, hero and boost choices.
constexpr double ChoicePause = 1.0;
// Seconds after closing a popup before the same choice opens it again.
constexpr double ReopenPause = 5.0;

Game* FindGame(SimGame& game) {
  engine::SceneObject* battle = game.Find(Battle);
  return battle ? battle->GetComponent<Game>() : nullptr;
}

bool IsChildShown(const engine::SceneObject* parent, std::string_view name) {
  return parent && SimGame::IsShown(parent->Find(name));
}


Upgrade* GetUpgrade(int kind) {
  DataManager* data = DataManager::Instance();
  return data ? data->GetUpgrade(static_cast<UpgradeType>(kind)) : nullptr;
}

// Levels and their prices as the upgrade popup shows them; the stage row's level is the stage.
int Level(const SimGame& game, int kind) {
  const MyInfo* info = game.Info();
  if (!info) return 0;
  return kind == static_cast<int>(UpgradeType::MonsterUpgrade) ? info->Monster() : info->GetLevel(kind);
}

uint64_t Price(int kind) {
  const Upgrade* upgrade = GetUpgrade(kind);
  return upgrade ? upgrade->cost : std::numeric_limits<uint64_t>::max();
}

// The kinds that have a row a strategy may buy with gold, in the popup's order.
constexpr int GoldRows[] = {0, 11, 1, 2, 5, 6, 3, 9, 7};

// Whether some row's button would be enabled: enough gold below the maximum level, and the
// row's prerequisite (a critical level for the arousal rows, a hero for the hero rows).
bool CanBuyAnything(const SimGame& game) {
  const MyInfo* info = game.Info();
  if (!info) return false;
  const core::Decimal gold = info->Gold();
  const bool critical = info->GetLevel(static_cast<int>(UpgradeType::MagicCritical)) > 0;
  const bool heroes = info->GetHeroes().Count() > 0;
  for (int kind : GoldRows) {
    const auto type = static_cast<UpgradeType>(kind);
    if ((type == UpgradeType::MagicArousal || type == UpgradeType::MagicArousalUpgrade) && !critical) continue;
    if ((type == UpgradeType::HeroPower || type == UpgradeType::HeroStonePower) && !heroes) continue;
    const Upgrade* upgrade = GetUpgrade(kind);
    if (upgrade && Level(game, kind) < upgrade->maxLevel && gold >= core::Decimal::FromUInt64(upgrade->cost)) return true;
  }
  return false;
}

// --- tapper ------------------------------------------------------------------------------

class Tapper final : public Strategy {
 public:
  Tapper(double tps, uint64_t seed) : Strategy("tapper", tps, seed) {}
};

// --- greedy: the cheapest row it can pay, each time it can pay one ---------------------

class Greedy final : public Strategy {
 public:
  Greedy(double tps, uint64_t seed) : Strategy("greedy", tps, seed) {}

 protected:
  bool WantsUpgrades(const SimGame& game) override { return CanBuyAnything(game); }
  int ChooseUpgrade(const SimGame&, const std::vector<int>& enabled) override {
    int best = -1;
    uint64_t bestPrice = std::numeric_limits<uint64_t>::max();
    for (int kind : enabled) {
      const uint64_t price = Price(kind);
      if (price < bestPrice) best = kind, bestPrice = price;
    }
    return best;
  }
};

// --- balanced: the best gain per gold; heroes as soon as possible; boosts in stock ---------

class Balanced final : public Strategy {
 public:
  Balanced(double tps, uint64_t seed) : Strategy("balanced", tps, seed) {}

 protected:
  bool WantsUpgrades(const SimGame& game) override { return CanBuyAnything(game); }

  int ChooseUpgrade(const SimGame& game, const std::vector<int>& enabled) override {
    int best = -1;
    double bestValue = 0;
    for (int kind : enabled) {
      const double price = static_cast<double>(Price(kind));
      const double value = Gain(game, kind) / std::max(price, 1.0);
      if (best < 0 || value > bestValue) best = kind, bestValue = value;
    }
    return best;
  }

  void BattleChoices(SimGame& game) override {
    const MyInfo* info = game.Info();
    Game* battle = FindGame(game);
    if (!info || !battle) return;
    if (OpenHeroesIfReady(game)) return;
    // Stones whenever they are in stock and idle; crystals once no hero waits for them.
    if (info->PowerStone() > 0 && Level(game, static_cast<int>(UpgradeType::StonePower)) > 0 &&
        battle->IsStoneUsable(PowerStoneButton) && PressStone(game, 1)) return;
    if (info->HeroStone() > 0 && info->GetHeroes().Count() > 0 && battle->IsStoneUsable(HeroStoneButton) &&
        PressStone(game, 2)) return;
    if (info->Crystal() <= CrystalReserve(game)) return;
    if (battle->IsStoneUsable(CrystalButton) && PressStone(game, 4)) return;
    if (battle->IsStoneUsable(SuperPowerButton) && PressStone(game, 3)) return;
    if (battle->IsStoneUsable(AutoFireButton)) PressStone(game, 5);
  }

 private:
  // Crystals kept for the next hero while one is still to be made.
  static int CrystalReserve(const SimGame& game) {
    const MyInfo* info = game.Info();
    return info && info->GetHeroes().Count() < DataManager::TotalHeroCount ? 200 : 0;
  }

  // The share of the gold that a level of this kind adds, estimated from the kind's own rule:
  // a copy of its upgrade object is taken one level on.
  static double Gain(const SimGame& game, int kind) {
    const Upgrade* upgrade = GetUpgrade(kind);
    const MyInfo* info = game.Info();
    if (!upgrade || !info) return 0;
    const bool heroes = info->GetHeroes().Count() > 0;
    switch (static_cast<UpgradeType>(kind)) {
      case UpgradeType::MagicUpgrade: {
        const auto* bullet = static_cast<const MagicBullet*>(upgrade);
        MagicBullet next(upgrade->level, upgrade->maxLevel, upgrade->maxProgress, upgrade->cost, bullet->gold);
        next.LevelUp(upgrade->level + 1);
        return bullet->gold ? static_cast<double>(next.gold) / static_cast<double>(bullet->gold) - 1 : 1;
      }
      case UpgradeType::MagicPower: {
        MagicPower next(upgrade->level, upgrade->maxLevel, upgrade->maxProgress, upgrade->cost, upgrade->power);
        next.LevelUp(upgrade->level + 1);
        return next.GetPower() / upgrade->GetPower() - 1;
      }
      case UpgradeType::MagicCritical: {
        // One shot in ten is critical.
        MagicCritical next(upgrade->level, upgrade->maxLevel, upgrade->maxProgress, upgrade->cost, upgrade->power);
        next.LevelUp(upgrade->level + 1);
        const double now = 0.9 + 0.1 * (upgrade->level > 0 ? upgrade->GetPower() : 1);
        return (0.9 + 0.1 * next.GetPower()) / now - 1;
      }
      case UpgradeType::HeroPower: {
        if (!heroes) return 0;
        HeroPower next(upgrade->level, upgrade->maxLevel, upgrade->maxProgress, upgrade->cost, upgrade->power);
        next.LevelUp(upgrade->level + 1);
        return 0.5 * (next.GetPower() / upgrade->GetPower() - 1);
      }
      case UpgradeType::MonsterUpgrade:
        // A stage bought pays nothing at once; it is worth it when the hunt is slow.
        return 0.02;
      default:
        // Durations and the arousal: small, steady gains.
        return 0.01;
    }
  }
};

}  // namespace

const std::vector<std::string>& Strategy::Names() {
  static const std::vector<std::string> names = {"tapper", "greedy", "balanced"};
  return names;
}

std::unique_ptr<Strategy> Strategy::Make(std::string_view name, double tapsPerSecond, uint64_t seed) {
  if (name == "tapper") return std::make_unique<Tapper>(tapsPerSecond, seed);
  if (name == "greedy") return std::make_unique<Greedy>(tapsPerSecond, seed);
  if (name == "balanced") return std::make_unique<Balanced>(tapsPerSecond, seed);
  return nullptr;
}

Strategy::Strategy(std::string name, double tapsPerSecond, uint64_t seed)
    : name(std::move(name)), tapsPerSecond(tapsPerSecond), random(seed), upgradePresses(12, 0) {}

void Strategy::Step(SimGame& game) {
  const double dt = game.FrameSeconds();
  popupWait -= dt;
  choiceTimer -= dt;
  boostTimer -= dt;
  itemTimer -= dt;
  PopupManager* popups = PopupManager::Instance();
  if (popups && popups->IsShowPopup()) {
    tapCredit = 0;
    if (popupWait <= 0) OnPopup(game);
    return;
  }
  if (game.IsShown(Battle)) {
    OnBattle(game);
  } else if (game.IsShown(Lobby) && popupWait <= 0) {
    OnLobby(game);
  }
}

void Strategy::OnLobby(SimGame& game) {
  if (game.Press(LobbyPlay)) popupWait = 2.0;  // the fade
}

void Strategy::OnBattle(SimGame& game) {
  // Taps at the strategy's rate, as many fingers as one frame needs.
  tapCredit += tapsPerSecond * game.FrameSeconds();
  if (tapCredit >= 1) {
    const engine::SceneObject* area = game.Find(TapArea);
    if (!area) return;
    const engine::Vector2 point = SimGame::Centre(*area);
    for (; tapCredit >= 1; tapCredit -= 1) game.Tap(point);
  }
  if (itemTimer <= 0) {
    itemTimer = 0.25;
    if (const engine::SceneObject* items = game.Find(Items))
      for (size_t i = 0; i < items->ChildCount(); ++i) {
        const engine::SceneObject* child = items->Child(i);
        const Item* item = child->GetComponent<Item>();
        if (item && item->IsShow() && !item->IsGet() && SimGame::IsShown(child)) game.Press(child);
      }
  }
  if (popupWait > 0) return;
  if (boostTimer <= 0) {
    boostTimer = ChoicePause;
    BattleChoices(game);
    if (popupWait > 0) return;
  }
  if (choiceTimer > 0) return;
  choiceTimer = ChoicePause;
  if (WantsUpgrades(game) && game.Press(UpgradeButton)) popupWait = PressPause;
}

void Strategy::OnPopup(SimGame& game) {
  const Popup* top = PopupManager::Instance()->Top();
  engine::SceneObject* popup = top ? top->GetObject() : nullptr;
  if (!popup) return;
  popupWait = PressPause;
  const std::string& kind = popup->Name();
  if (kind == "Result") {
    game.Press(popup->Find(WantsUpgrades(game) && choiceTimer <= 0 ? "Button1" : "Button3"));
  } else if (kind == "Upgrades") {
    ShopUpgrades(game, *popup);
  } else if (kind == "Heroes") {
    MakeHero(game, *popup);
  } else if (kind == "Complete") {
    game.Press(popup->Find("Button"));
  } else if (kind == "Notice") {
    game.Press(popup->Find("Button1"));
  } else {
    game.Back();
  }
}

void Strategy::ShopUpgrades(SimGame& game, engine::SceneObject& popup) {
  // Each row's object is named after its kind ("Upgrade01" for kind 0); its button shows the
  // child "Enable" when a press buys.
  struct Row {
    engine::SceneObject* card = nullptr;
    engine::SceneObject* button = nullptr;
  };
  Row rows[12];
  std::vector<int> enabled;
  char name[24];
  for (int kind = 0; kind < 12; ++kind) {
    std::snprintf(name, sizeof name, "Upgrade%02d", kind + 1);
    engine::SceneObject* card = popup.FindDeep(name);
    engine::SceneObject* enable = card ? card->FindDeep("Enable") : nullptr;
    if (!SimGame::IsShown(enable)) continue;
    enabled.push_back(kind);
    rows[kind] = {card, enable->Parent()};
  }
  const int kind = ChooseUpgrade(game, enabled);
  if (kind < 0) {
    choiceTimer = ReopenPause;
    if (!game.Press(popup.Find("Bt_Close"))) game.Back();
    return;
  }
  const Row& row = rows[kind];
  if (!BringIntoView(game, *row.button, row.card->Find("Text_Main"))) return;
  if (game.Press(row.button)) ++upgradePresses[static_cast<size_t>(kind)];
}

bool Strategy::PressStone(SimGame& game, int number) {
  char path[64];
  std::snprintf(path, sizeof path, "%s/Items_Bar/Bt_Item%d", Battle, number);
  if (!game.Press(path)) return false;
  popupWait = PressPause;
  return true;
}

bool Strategy::OpenHeroesIfReady(SimGame& game) {
  const MyInfo* info = game.Info();
  DataManager* data = DataManager::Instance();
  if (!info || !data) return false;
  bool ready = false;
  for (int hero = 0; hero < DataManager::TotalHeroCount && !ready; ++hero) {
    if (info->ContainHero(hero + 1)) continue;
    bool items = true;
    for (size_t k = 0; k < 3; ++k)
      items = items && info->GetItems(data->heroItemTypes[static_cast<size_t>(hero)][k]) >=
                           data->heroItemNums[static_cast<size_t>(hero)][k];
    // The cheapest crystal price is 20; the popup shows which hero the stock can buy.
    ready = items || info->Crystal() >= 20;
  }
  if (!ready || !game.Press(HeroesButton)) return false;
  popupWait = PressPause;
  return true;
}

void Strategy::MakeHero(SimGame& game, engine::SceneObject& popup) {
  engine::SceneObject* strip = popup.FindDeep("Content");
  for (size_t i = 0; strip && i < strip->ChildCount(); ++i) {
    engine::SceneObject* card = strip->Child(i);
    engine::SceneObject* create = card->Find("Button");
    engine::SceneObject* buy = card->Find("Button2");
    engine::SceneObject* press = IsChildShown(create, "Enable") ? create
                                 : (SimGame::IsShown(buy) && IsChildShown(buy, "Enable")) ? buy
                                                                                          : nullptr;
    if (!press) continue;
    if (BringIntoView(game, *press, card->Find("Text_Name"))) game.Press(press);
    return;
  }
  boostTimer = ReopenPause * 4;
  if (!game.Press(popup.Find("Bt_Close"))) game.Back();
}

bool Strategy::BringIntoView(SimGame& game, engine::SceneObject& target, const engine::SceneObject* grip) {
  const engine::Vector2 at = SimGame::Centre(target);
  constexpr float Half = 560;  // inside the 1280-unit window, with a margin for the buttons
  if (at.x >= -Half && at.x <= Half) return true;
  // The strip is dragged by a part of a card that is not a button: a button acts the moment a
  // finger touches it.
  const float y = grip ? SimGame::Centre(*grip).y : at.y;
  const float shift = at.x > 0 ? -(at.x - Half * 0.5f) : (-at.x - Half * 0.5f);
  const float step = std::clamp(shift, -900.0f, 900.0f);
  const engine::Vector2 from{step < 0 ? 450.0f : -450.0f, y};
  game.Drag(from, {from.x + step, from.y}, 12);
  return false;
}

}  // namespace sim
