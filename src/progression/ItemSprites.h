#pragma once
#include <string>

/// The picture of an item kind (GoldPouch = 1 ... Antimetal = 10), as the battle controller
/// holds them; "" for a kind it has no picture for.
std::string ItemSpriteOf(int type);
