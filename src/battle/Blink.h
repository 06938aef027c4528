#pragma once
#include "engine/Behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The tap hint of the first battle: 0.4 s on, 0.4 s off.
class Blink : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Blink)

  float timer = 0;
  engine::Text* tapText = nullptr;
  engine::Image* tapImage = nullptr;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowImage(bool shown);
};
