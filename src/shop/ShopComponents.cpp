#include "shop/ShopComponents.h"

#include "engine/ComponentRegistry.h"

void RegisterShopComponents() {
}
