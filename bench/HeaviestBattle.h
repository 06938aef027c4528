#pragma once
// The heaviest battle the game can be in, built through the game's own calls and kept there:
// a returning player walks from the title through the lobby's Play button into the battle; ten
// heroes are created through the hero manager's creation path (as the heroes popup creates
// them); the boosts are bought by pressing their buttons (power stone, hero stone, super power
// stone, super automatic fire, so the heroes' super fire runs too), and pressed again whenever
// one has run out; the battlefield is tapped every frame (refused by the game while super fire
// runs, as for a player); drops are on. The boss-mode variant presses the crystal button
// instead of the super power stone and buys super fire inside the boss mode, again and again.
// The tapping variant is heavier still: super fire refuses taps, so without it (every other
// boost on, ten heroes, a tap every frame, drops) far more shots are in flight. The played
// variant is a player's own game as normal play has it: a store saved by the automatic player
// (orvalith_sim --save-to; an empty store is a new player at stage 1), its heroes, a tap every
// sixth frame, no boosts.
// The monster is given a health it cannot lose in a run, so the fight never pauses for a death.
//
// Also the figures the benchmarks report: per-frame times with their median and 99th
// percentile, resident memory, shots in flight.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/Game.h"
#include "battle/HeroManager.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "framework/GUIManager.h"
#include "framework/ObjectPool.h"
#include "support/GameHarness.h"

namespace bench {

inline double ResidentMegabytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline int InFlight(const ObjectPool* pool) {
  return pool ? static_cast<int>(pool->objectList.size() - pool->list.size()) : 0;
}

/// Times of single frames, kept without allocating while they are taken.
class FrameTimes {
 public:
  explicit FrameTimes(size_t capacity = 1 << 20) { micros.reserve(capacity); }
  using Clock = std::chrono::steady_clock;
  void Add(Clock::time_point from, Clock::time_point to) {
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(to - from).count());
  }
  size_t Count() const { return micros.size(); }
  double Percentile(double p) {
    if (micros.empty()) return 0;
    const size_t k = std::min(micros.size() - 1, static_cast<size_t>(p * static_cast<double>(micros.size())));
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(k), micros.end());
    return micros[k];
  }
  double Median() { return Percentile(0.5); }
  double P99() { return Percentile(0.99); }

 private:
  std::vector<double> micros;
};

class HeaviestBattle {
 public:
  static constexpr double Step = 1.0 / 60.0;

  /// `Normal`, `Boss`, `Tapping` and `Played` as above; `Plain` only walks into the battle with
  /// the undying monster (no heroes, no boosts), for benchmarks that fire by themselves.
  enum class Variant { Normal, Boss, Tapping, Played, Plain };
  /// Taps of the played variant: one every this many frames (ten a second).
  static constexpr int PlayedTapFrames = 6;

  /// `store`: the played variant's saved game, key by key (empty: a new player). `booted`, when
  /// given, is called once the game is built, before its first frame (where the game's own
  /// program opens its window).
  explicit HeaviestBattle(Variant variant, const std::map<std::string, std::string>& store = {},
                          const std::function<bool(engine::Scene&)>& booted = nullptr)
      : variant(variant), boss(variant == Variant::Boss) {
    ok = Start(store, booted);
  }

  /// The stage the player is at, and the heroes beside the wizard.
  int Stage() const { return DataManager::Instance()->myInfo->Monster(); }
  int Heroes() const { return static_cast<int>(HeroManager::Instance()->heroList.size()); }

  /// One frame: the boosts that ran out pressed again, a tap on the battlefield, 1/60 s.
  void Frame();

  /// Everything the variant keeps running is running in the frame to come.
  bool AtFullLoad() const;

  /// The headless recorder keeps every sound played; emptied (keeping its room) between frames
  /// so its growth is not counted against the game.
  void ForgetSounds() { game.runner->audio.Clear(); }

  /// The wizard's and the heroes' shots out of their pools.
  int ShotsInFlight() const;

  GameHarness game;
  Game* battle = nullptr;
  bool ok = false;
  std::string error;

 private:
  bool Start(const std::map<std::string, std::string>& store, const std::function<bool(engine::Scene&)>& booted) {
    if (variant == Variant::Played) {
      for (const auto& [key, value] : store) game.prefs.SetString(key, value);
    } else {
      SetHeavyPlayer();
    }
    if (!game.Boot()) return Fail("boot: " + game.error);
    if (booted && !booted(*game.scene)) return Fail("the window did not open");
    game.Frame();
    // A returning player: the caution notice, then the lobby, then Play, past the fade. A new
    // player starts at the lobby.
    if (game.IsShown("Canvas2d/1_Title/Title/Notice/Button")) {
      game.Tap("Canvas2d/1_Title/Title/Notice/Button");
    } else if (variant != Variant::Played || !store.empty()) {
      return Fail("no caution notice");
    }
    game.Run(1.5);
    if (!game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start")) return Fail("no Play button");
    game.Run(1.5);
    battle = GUIManager::Instance()->Get<Game>(GUIManager::LayerType::Game);
    engine::SceneObject* tapArea = game.Find("Canvas2d/3_Game/Game/TapArea");
    if (!battle || !tapArea || !tapArea->ActiveInHierarchy()) return Fail("the battle is not on screen");
    tapPoint = GameHarness::CanvasCentre(*tapArea);
    for (int i = 0; i < Game::StoneItemCount; ++i) {
      buttons[i] = game.Find("Canvas2d/3_Game/Game/Items_Bar/Bt_Item" + std::to_string(i + 1));
      if (!buttons[i]) return Fail("no boost button " + std::to_string(i + 1));
    }
    if (variant != Variant::Plain && variant != Variant::Played) {
      HeroManager* heroes = HeroManager::Instance();
      for (int hero = 1; hero <= HeroManager::HeroCount; ++hero) heroes->CreateHero(hero, true);
      if (heroes->heroList.size() != HeroManager::HeroCount) return Fail("the heroes were not created");
    }
    // A monster that never dies, so the fight goes on at full load.
    DataManager::Instance()->myInfo->SetHealthPoint(core::Decimal::MaxValue());
    return true;
  }

  void SetHeavyPlayer() {
    game.SetPlayer([](LocalData& d) {
      d.Gold = core::Decimal::FromInt32(1000);
      d.Levels.Set(0, 60);  // magic
      d.Levels.Set(1, 40);  // power
      d.Levels.Set(2, 20);  // critical
      d.Levels.Set(3, 5);   // power stone
      d.Levels.Set(7, 20);  // hero power
      d.Levels.Set(9, 5);   // hero stone
      d.PowerStone = 100000;
      d.HeroStone = 100000;
      d.Crystal = 100000;
      d.Monster = 40;
    });
  }

  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }

  Variant variant;
  bool boss;
  int frames = 0;
  engine::Vector2 tapPoint;
  engine::SceneObject* buttons[Game::StoneItemCount] = {};
};

inline void HeaviestBattle::Frame() {
  engine::Input& input = game.scene->GetInput();
  auto press = [&](int button) {
    if (battle->IsStoneUsable(button) && buttons[button]->ActiveInHierarchy())
      input.Tap(GameHarness::CanvasCentre(*buttons[button]));
  };
  if (variant == Variant::Played) {
    if (frames++ % PlayedTapFrames == 0) input.Tap(tapPoint);
    game.Frame(Step);
    return;
  }
  const bool inBoss = battle->mode == Game::PlayMode::BossMonster;
  press(0);  // power stone
  press(1);  // hero stone
  if (variant == Variant::Tapping) {
    press(2);  // super power stone; no super fire, which would refuse the taps
  } else if (boss) {
    if (!inBoss) press(3);  // the crystal: the boss mode
    else if (battle->playTimer > 0) press(4);  // super fire inside it
  } else {
    press(2);  // super power stone
    press(4);  // super fire
  }
  input.Tap(tapPoint);
  game.Frame(Step);
}

inline bool HeaviestBattle::AtFullLoad() const {
  if (variant == Variant::Played || variant == Variant::Plain) return true;
  const bool common = battle->usedPowerStone && battle->usedHeroStone;
  if (boss) return common && battle->mode == Game::PlayMode::BossMonster && battle->isBossSuperAutoFire;
  if (variant == Variant::Tapping) return common && battle->usedSuperPowerStone;
  return common && battle->usedSuperPowerStone && battle->isSuperAutoFire;
}

inline int HeaviestBattle::ShotsInFlight() const {
  int n = InFlight(battle->MagicPool());
  for (int hero = 1; hero <= HeroManager::HeroCount; ++hero)
    n += InFlight(ObjectPoolManager::Instance().GetPool(static_cast<PoolType>(hero)));
  return n;
}

}  // namespace bench
