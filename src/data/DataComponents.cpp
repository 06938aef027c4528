#include "data/DataComponents.h"

#include "engine/ComponentRegistry.h"

void RegisterDataComponents() {
}
