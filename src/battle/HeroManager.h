#pragma once
#include <array>
#include <string>
#include <vector>

#include "framework/ManagerSingleton.h"

class Game;
class Hero;
class MyInfo;

/// Places the player's heroes on the battlefield, each with its own pool of shots, adds new
/// ones and switches their fire modes.
class HeroManager : public ManagerSingleton<HeroManager> {
 public:
  ENGINE_NAMED_COMPONENT(HeroManager)
  using ManagerSingleton::Init;

  static constexpr int HeroCount = 10;
  /// Local places under the manager's object; row n - 1 for hero n.
  static constexpr std::array<std::array<float, 2>, HeroCount> posList{{
      {-212, 50}, {-309, 167}, {-160, -81}, {-275, -66}, {-351, -164},
      {-422, 121}, {-209, 180}, {-212, -166}, {-299, 68}, {-576, 51},
  }};
  /// Sizes of each hero's shot pool.
  static constexpr int PoolMinSize = 5;
  static constexpr int PoolMaxSize = 10;

  /// Called by the battle on its creation.
  void Init(Game* game);
  /// Before the battle's first frame: places every hero of the saved state, in its order.
  void CreateHeroes();
  /// Places hero `index` (1 ... 10) and makes its shot pool; with `isAdd` (a hero just
  /// created) records it in the player's state first. A hero the player already has is not
  /// added again, and one already on the battlefield is not placed twice.
  void CreateHero(int index, bool isAdd);
  /// Hero-stone fire for every hero.
  void SetAutomaticFire();
  /// Super automatic fire on or off for every hero.
  void SetSuperAutoFire(bool on);
  /// The hero of that number on the battlefield, or nullptr.
  Hero* FindHero(int index) const;

  void Dispose() override;

  std::vector<Hero*> heroList;
  Game* game = nullptr;
  MyInfo* myInfo = nullptr;

 protected:
  void Awake() override;

 private:
  std::string pathBuffer;
  std::string nameBuffer;
};
