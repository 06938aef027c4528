#pragma once

/// The popups of the game, by index into the popup table. Each value names the child of the
/// popup container that holds the popup.
enum class PopupType {
  Upgrades = 0,
  Complete = 1,
  Achievements = 2,
  Items = 3,
  Magics = 4,
  Heroes = 5,
  Monsters = 6,
  ShowAds = 7,
  RubyShop = 8,
  ItemShop = 9,
  Result = 10,
  Options = 11,
  MoreGames = 12,
  Notice = 13,
  Quit = 14,
};

constexpr int PopupTypeCount = 15;

/// The name of the type, which is also the name of its popup's object ("Upgrades", "Quit").
constexpr const char* PopupTypeName(PopupType type) {
  constexpr const char* names[PopupTypeCount] = {"Upgrades", "Complete", "Achievements", "Items",  "Magics",
                                                 "Heroes",   "Monsters", "ShowAds",      "RubyShop", "ItemShop",
                                                 "Result",   "Options",  "MoreGames",    "Notice", "Quit"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < PopupTypeCount ? names[i] : "";
}
