#pragma once
#include <initializer_list>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/Hero.h"
#include "battle/HeroComponents.h"
#include "battle/HeroManager.h"

/// The battle booted with the given heroes placed by the hero manager on the battlefield, and
/// a monster too strong to die while the heroes fire at it.
class HeroFixture : public BattleFixture {
 protected:
  void BootHeroes(std::initializer_list<int> heroes) {
    const std::vector<int> list(heroes);
    Boot([&](LocalData& record) {
      for (int h : list) record.Heroes.Add(h);
    });
    RegisterHeroComponents();
    goGame = game.Find("Canvas2d/3_Game/Game");
    manager = HeroManager::Registered();
    if (!manager) manager = goGame->CreateChild("HeroManager")->AddComponent<HeroManager>();
    if (manager->heroList.empty()) {
      manager->Init(battle);
      manager->CreateHeroes();
    }
    info->SetHealthPoint(core::Decimal::FromUInt64(1000000000000ULL));
  }

  /// Frames of 1/60 s for `seconds`; the times (from now) at which hero shots were fired.
  std::vector<double> ShotTimes(double seconds) {
    std::vector<double> times;
    double elapsed = 0;
    int fired = game.PlayCount("HeroAttack");
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      game.Frame();
      elapsed += GameHarness::DefaultStep;
      for (const int now = game.PlayCount("HeroAttack"); fired < now; ++fired) times.push_back(elapsed);
    }
    return times;
  }

  engine::SceneObject* goGame = nullptr;
  HeroManager* manager = nullptr;
};
