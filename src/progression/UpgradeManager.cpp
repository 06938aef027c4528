/*
 * Redraws a label from its public fields every frame, so changes to them show without a call.
 */
#include "progression/UpgradeManager.h"

#include "core/Format.h"
#include "engine/Image.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

void UpgradeManager::Start() {
  baseCost = static_cast<float>(cost);
  image = GetObject()->GetComponent<engine::Image>();
  if (!itemInfo) itemInfo = GetObject()->GetComponentInChildren<engine::Text>(true);
}

void UpgradeManager::Update() {
  if (itemInfo) core::FormatTo(itemInfo->text, "{0} ({1})\nCost: {2}\nPower: + {3}", itemName, count, cost, clickPower);
  // 100 counts as full: 99.5 still gets the standard colour.
  if (image) image->color = sliderValue >= 100 ? affordable : standard;
}
