#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Text;
}

/// A debug label that shows where its own object is: the world position over the local one.
class Pos : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(Pos)

  engine::Vector3 GetPos() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Text* text = nullptr;
};
