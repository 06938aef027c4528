#include "progression/ProgressionComponents.h"

#include "engine/ComponentRegistry.h"

void RegisterProgressionComponents() {
}
