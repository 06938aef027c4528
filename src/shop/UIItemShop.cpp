/*
 * Sells the item shop's offers for rubies. Awake finds the cards, Start fills them from the
 * header's tables, and a buy click takes the price from myInfo, grants crystals or gold, then
 * redraws the header and whichever of lobby or battle is active. One index ties together a card's
 * scene name, price, text and grant.
 */
#include "shop/UIItemShop.h"

#include "battle/Game.h"
#include "core/Decimal.h"
#include "core/Format.h"
#include "data/MyInfo.h"
#include "data/Strings.h"
#include "framework/PopupManager.h"
#include "framework/Widgets.h"
#include "front/UILobby.h"
#include "front/UINotice.h"
#include "shop/UIItemUnit.h"

void UIItemShop::Awake() {
  UIShop::Awake();
  for (int i = 0; i < ItemCount; ++i)
    units[i] = FindComponent<UIItemUnit>(GetObject(), core::Format("ItemShop/Item_{0:00}", i + 1));
}

void UIItemShop::Start() {
  SetTabLabels();
  UpdateRuby();
  UpdateGold();
  for (int i = 0; i < ItemCount; ++i)
    if (units[i]) units[i]->Set(i, rubys[i], items[i]);
}

void UIItemShop::OnClickRubyShopButton() { SwitchTo(PopupType::RubyShop); }

void UIItemShop::OnClickBuyButton(int index) {
  if (!myInfo || index < 0 || index >= ItemCount) return;
  const int price = rubys[index];
  // A balance equal to the price is enough: exactly 50 rubies can buy offer 3.
  if (myInfo->Ruby() < price) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    popups->Show(PopupType::Notice, true, {});
    const Strings& s = Strings::Get();
    if (UINotice* notice = popups->GetPopup<UINotice>(PopupType::Notice)) notice->Set(s.NoticeTitle, s.NotEnoughRuby, s.Ok);
    return;
  }
  const bool isCrystal = index <= 1;
  myInfo->UseRuby(price);
  if (isCrystal) {
    myInfo->AddCrystal(static_cast<int>(items[index]));
  } else {
    // The gold table starts at offer 2, so offer 2 reads golds[0] and offer 4 reads golds[2].
    myInfo->AddGold(core::Decimal::FromUInt64(golds[index - 2]));
    UpdateGold();
  }
  UpdateRuby();
  // The screen under the shop shows the new stock at once.
  if (UILobby* lobby = ActiveLobby()) {
    lobby->UpdateInfo();
  } else if (Game* game = ActiveGame()) {
    game->UpdateRuby();
    if (isCrystal)
      game->UpdateCrystalInfo(-1);
    else
      game->UpdateGold();
  }
}
