#include "progression/UIMagic.h"

#include "battle/Magic.h"
#include "core/Format.h"
#include "data/DataManager.h"
#include "data/Strings.h"
#include "engine/Collider2D.h"
#include "engine/RectTransform.h"
#include "framework/AssetLoader.h"
#include "framework/Widgets.h"

void UIMagic::Awake() {
  FindParts();
  goLock = GetObject()->Find("Lock");
  // The lock is hidden for good: an unopened card shows its question mark instead.
  SetShown(goLock, false);
}

void UIMagic::Init(UIMagicManager&, engine::SceneObject* parent, int number, bool isOpen) {
  // A card that has shown its magic keeps it: the locked look never comes back.
  if (Place(parent, number, "Magic{0:00}", isOpen || magic, DataManager::TotalMagicCount)) Set();
}

void UIMagic::Set() {
  if (!magic) {
    magic = AssetLoader::Instantiate<Magic>(core::Format("Prefabs/Magic_{0:00}", index + 1));
    if (magic) {
      magic->Init(GetObject(), index, false, true, false);
      // A display shot takes no part in contacts: it would meet the battle's monster behind
      // the popup.
      if (auto* collider = magic->GetObject()->GetComponent<engine::Collider2D>()) collider->enabled = false;
      // Centred on the card: moved left by the part of its picture right of its own origin,
      // half the picture's width for a picture whose pivot is its left edge.
      float shift = 0;
      if (engine::SceneObject* picture = magic->GetObject()->Find("Magic"))
        if (const auto* rect = picture->GetComponent<engine::RectTransform>())
          shift = (0.5f - rect->pivot.x) * rect->Size().x + picture->GetTransform().LocalPosition().x;
      magic->GetTransform().SetLocalPosition({-shift, 0, 0});
    }
  }
  const Strings& s = Strings::Get();
  ShowOpen(s.MagicTitle, s.GetMagicNames(index));
}
