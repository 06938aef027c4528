#pragma once

/// What a killed monster may drop. Metal ... Antimetal are hero materials kept in the
/// inventory; Crystal is one of them, not an arousal crystal.
enum class ItemType {
  None = 0,
  GoldPouch = 1,
  PowerStone = 2,
  HeroStone = 3,
  Metal = 4,
  Crystal = 5,
  Blueprint = 6,
  LifeStone = 7,
  Biburalnum = 8,
  Angdamantium = 9,
  Antimetal = 10,
};
