#pragma once
#include "progression/UICollectionCard.h"

class Magic;
class UIMagicManager;

/// One card of the magics popup: locked, it shows its number of the 110 and a question mark;
/// open, the magic's shot look with its level and name.
class UIMagic : public UICollectionCard {
 public:
  ENGINE_COMPONENT(UIMagic)
  UIMagic() = default;
  UIMagic(const UIMagic& other) : UICollectionCard(other) {}

  /// Places the card for magic `index` (0-based) under `parent`; `isOpen` shows it.
  virtual void Init(UIMagicManager& manager, engine::SceneObject* parent, int index, bool isOpen);
  /// The open look; makes the display magic the first time.
  void Set();

  /// The display copy of the magic, a child of the card; null while the card is locked.
  Magic* DisplayMagic() const { return magic; }

 protected:
  void Awake() override;

 private:
  engine::SceneObject* goLock = nullptr;
  Magic* magic = nullptr;
};
