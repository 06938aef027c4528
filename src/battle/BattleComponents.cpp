#include "battle/BattleComponents.h"

#include "engine/ComponentRegistry.h"

void RegisterBattleComponents() {
}
