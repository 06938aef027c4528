#pragma once
#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class Game;

/// One dropped item: arcs out of the monster, bounces, rests until it is tapped or ten
/// seconds have passed, then credits the player through the battle, shows "+N" jumping away
/// and goes back to its item manager (or, without one, destroys itself).
class Item : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Item)

  static constexpr float StartX = 442;
  static constexpr float StartY = 48;
  /// Seconds an item rests before it collects itself.
  static constexpr float WaitTime = 10;

  /// Adds (again) the generated templates "Prefabs/Item_01" ... "Prefabs/Item_10".
  static void AddTemplates();

  /// Puts the item under `parent` at its start point, named and looking as a new copy of its
  /// template, with no routine running.
  void Init(engine::SceneObject* parent, Game* game, int type, uint64_t gold);
  void SetActive(bool active);
  /// Starts the flight to `end` (local to the parent).
  void Appear(engine::Vector2 end);
  /// Credits the item and starts the "+N" jump.
  void GetItem();
  /// Bound to the item's own button: collects at once, once.
  void OnClickItemButton();
  /// frame time x 50 x speed: speeds are distances per fiftieth of a second.
  static float GetSpeed(float speed);

  int Type() const { return type; }
  uint64_t Gold() const { return gold; }
  bool IsShow() const { return isShow; }
  bool IsGet() const { return isGet; }
  /// The object of the item's name label ("Item_Name"), or nullptr.
  engine::SceneObject* NameObject() const;

  engine::Vector2 vStart{};
  engine::Vector2 vEnd{};
  engine::Vector2 vBezier{};
  /// Set in the template: the flight and the bounce each last duration / 2 seconds.
  float duration = 1;
  float timer = 0;
  /// Set in the template: the "+N" text's fall per fiftieth of a second.
  float gravity = 0.4f;
  engine::Vector2 speed{};
  engine::Vector2 v{};

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The flight, then the bounce, then the rest.
  engine::Routine Flying();
  engine::Routine Collecting();
  void Place(engine::Vector2 position);
  /// Asks the item manager above to lay out the names of the items at rest again.
  void ArrangeNames();

  bool isShow = false;
  bool isGet = false;
  Game* game = nullptr;
  int type = 0;
  uint64_t gold = 0;
  engine::Animator* ani = nullptr;
  engine::Text* text = nullptr;
  engine::Text* nameText = nullptr;
  engine::Image* image = nullptr;
  engine::Button* button = nullptr;
  // The template's look, restored when the item is used again.
  engine::Color imageColor{};
  engine::Vector3 textPosition{};
  bool buttonInteractable = true;
};
