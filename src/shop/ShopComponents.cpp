#include "shop/ShopComponents.h"

#include "engine/ComponentRegistry.h"
#include "shop/UIShowAds.h"

void RegisterShopComponents() {
  engine::ComponentRegistry::Get()
      .Register<UIShowAds>("UIShowAds")
      .Method<&UIShowAds::OnClickShowAdsButton>("OnClickShowAdsButton")
      .Method<&UIShowAds::OnClickShopButton>("OnClickShopButton")
      .Method<&UIShowAds::OnClickQuestionButton>("OnClickQuestionButton");
}
