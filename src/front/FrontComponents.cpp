#include "front/FrontComponents.h"

#include "engine/ComponentRegistry.h"

void RegisterFrontComponents() {
}
