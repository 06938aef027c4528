#pragma once
#include <cstdint>
#include <string>

#include "core/Decimal.h"
#include "data/DataManager.h"
#include "data/MyInfo.h"
#include "support/GameHarness.h"

/// A player who plays a normal tapping battle the same way every time, through input only:
/// from the title (caution notice) through the lobby's Play button into the battle, then a tap
/// on the battlefield every few frames (which also collects an item resting under it), the six
/// boost buttons pressed at fixed times (the crystal button starts the boss mode), and the
/// result popup's continue button pressed as soon as it shows. Frames are 1/60 s.
///
///   GameHarness game(7);
///   TappingPlayer player(game);
///   ASSERT_TRUE(player.Start()) << game.error;
///   player.Play(600);
class TappingPlayer {
 public:
  static constexpr double Step = 1.0 / 60.0;
  static constexpr const char* TapArea = "Canvas2d/3_Game/Game/TapArea";
  static constexpr const char* ResultContinue = "Canvas2d/4_Popup/Popups/Result/Button3";

  explicit TappingPlayer(GameHarness& game, int tapEveryFrames = 6) : game(game), tapEvery(tapEveryFrames) {}

  /// A returning player with a few upgrades, three heroes, stones and crystals for the boosts.
  static void Record(LocalData& d) {
    d.Gold = core::Decimal::FromInt32(1000);
    d.Levels.Set(0, 12);  // magic
    d.Levels.Set(1, 6);   // power
    d.Levels.Set(2, 3);   // critical: the arousal gauge fills
    d.Levels.Set(3, 2);   // power stone
    for (int32_t hero : {1, 4, 7}) d.Heroes.Add(hero);
    d.PowerStone = 3;
    d.HeroStone = 3;
    d.Crystal = 8;
    d.Monster = 3;
  }

  /// Boots the game and walks into the battle. False when a step is missing.
  bool Start() {
    game.SetPlayer(Record);
    if (!game.Boot()) return false;
    game.Frame();
    if (!game.Tap("Canvas2d/1_Title/Title/Notice/Button")) return false;
    game.Run(1.5);
    if (!game.Tap("Canvas2d/2_Lobby/Lobby/BT/BT_Start")) return false;
    game.Run(1.5);
    engine::SceneObject* area = game.Find(TapArea);
    resultContinue = game.Find(ResultContinue);
    if (!area || !area->ActiveInHierarchy() || !resultContinue) return false;
    tapPoint = GameHarness::CanvasCentre(*area);
    for (int i = 0; i < 6; ++i) {
      buttons[i] = game.Find("Canvas2d/3_Game/Game/Items_Bar/Bt_Item" + std::to_string(i + 1));
      if (!buttons[i]) return false;
    }
    return true;
  }

  /// One frame of play.
  void Frame() {
    engine::Input& input = game.scene->GetInput();
    if (resultContinue->ActiveInHierarchy()) {
      input.Tap(GameHarness::CanvasCentre(*resultContinue));
    } else {
      // Every button twice in the run (the second round from 320 s), the crystal one starting
      // the boss mode.
      const int second = frame % (320 * 60);
      for (int i = 0; i < 6; ++i)
        if (second == PressAt[i] * 60 && buttons[i]->ActiveInHierarchy()) input.Tap(GameHarness::CanvasCentre(*buttons[i]));
      if (frame % tapEvery == 0) input.Tap(tapPoint);
    }
    game.Frame(Step);
    ++frame;
  }

  void Play(double seconds) {
    for (long i = 0, n = static_cast<long>(seconds / Step + 0.5); i < n; ++i) Frame();
  }

  const MyInfo& Info() const { return *DataManager::Instance()->myInfo; }

  GameHarness& game;
  long frame = 0;

 private:
  // Seconds into each round at which the boost buttons 1 ... 6 are pressed.
  static constexpr int PressAt[6] = {20, 45, 80, 110, 170, 230};

  int tapEvery;
  engine::Vector2 tapPoint;
  engine::SceneObject* resultContinue = nullptr;
  engine::SceneObject* buttons[6] = {};
};
