#include "front/Pos.h"

#include "core/Format.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

void Pos::Awake() {
  if (engine::SceneObject* child = GetObject()->Find("Text")) text = child->GetComponent<engine::Text>();
  if (text) text->text.reserve(96);
}

engine::Vector3 Pos::GetPos() const { return GetTransform().Position(); }

void Pos::Update() {
  if (!text) return;
  const engine::Vector3 w = GetPos(), l = GetTransform().LocalPosition();
  // Each vector as the platform writes one: "(x, y, z)" with one decimal.
  core::FormatTo(text->text, "({0:F1}, {1:F1}, {2:F1})\n({3:F1}, {4:F1}, {5:F1})", w.x, w.y, w.z, l.x, l.y, l.z);
}
