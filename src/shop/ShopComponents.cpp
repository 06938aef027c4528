#include "shop/ShopComponents.h"

#include "engine/ComponentRegistry.h"
#include "shop/AdsManager.h"
#include "shop/IAPManager.h"
#include "shop/UIItemShop.h"
#include "shop/UIItemUnit.h"
#include "shop/UIProduct.h"
#include "shop/UIRubyShop.h"
#include "shop/UIShowAds.h"

void RegisterShopComponents() {
  auto& registry = engine::ComponentRegistry::Get();
  registry.Register<IAPManager>("IAPManager", [](IAPManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
  });
  // The scene may name a game id of its own; otherwise the service settings give it.
  registry.Register<AdsManager>("AdsManager", [](AdsManager& m, engine::SceneSettings& j) {
    m.isDontDestroy = j.Value("isDontDestroy", true);
    m.gameId = j.Value("gameId", m.gameId);
  });
  registry.Register<UIRubyShop>("UIRubyShop")
      .MethodWithArgument<&UIRubyShop::OnClickBuyButton>("OnClickBuyButton")
      .Method<&UIRubyShop::OnClickItemShopButton>("OnClickItemShopButton");
  registry.Register<UIProduct>("UIProduct");
  registry.Register<UIItemShop>("UIItemShop")
      .MethodWithArgument<&UIItemShop::OnClickBuyButton>("OnClickBuyButton")
      .Method<&UIItemShop::OnClickRubyShopButton>("OnClickRubyShopButton");
  registry.Register<UIItemUnit>("UIItemUnit");
  registry.Register<UIShowAds>("UIShowAds")
      .Method<&UIShowAds::OnClickShowAdsButton>("OnClickShowAdsButton")
      .Method<&UIShowAds::OnClickShopButton>("OnClickShopButton")
      .Method<&UIShowAds::OnClickQuestionButton>("OnClickQuestionButton");
}
