#pragma once

#include "backend/sdl/art/Parts.h"

namespace art {

// Small objects shared by the item pictures and the interface icons; (cx, cy) is the
// centre, r the rough radius.
void Coin(Kit& k, float cx, float cy, float r);
void Gem(Kit& k, float cx, float cy, float r, Color c);         // faceted brilliant
void PowerStone(Kit& k, float cx, float cy, float r, Color c);  // hexagonal stone with a bolt
void HeroStone(Kit& k, float cx, float cy, float r, Color c);   // round stone with a star
void CrystalCluster(Kit& k, float cx, float cy, float r, Color c);
void Heart(Kit& k, float cx, float cy, float r, Color c);
void Sparkles(Kit& k, float cx, float cy, float r, int count, uint32_t seed);
// Sand glass filling the 96x96 design square (the time stopper's icon); draw it through a
// kit that places that square.
void Hourglass(Kit& k);
// Horned monster head filling the 96x96 design square (the monsters button's icon).
void MonsterFace(Kit& k, Color skin, Color eyes);
// The gold pouch's tied sack, in a 96x96 design space.
void MoneySack(Kit& k);

}  // namespace art
