#pragma once

#include <vector>

#include "backend/sdl/art/Kit.h"

namespace art {

// Creature and prop parts shared by the monsters, heroes and the wizard. Coordinates are
// in the kit's design space; "front" parts are drawn after the body.
using Pts = std::vector<Point>;

// Shared palette.
Color Bone();
Color Steel();
Color Dark();
Color Blood();

Path E(float cx, float cy, float rx, float ry, float rotation = 0);
Path C(float cx, float cy, float r);
Path Poly(const Pts& pts, bool smooth = false);

void Leg(Kit& k, Point hip, Point knee, Point foot, float w, Color c, Color footColor);
void Arm(Kit& k, Point shoulder, Point elbow, Point hand, float w, Color c, Color handColor, float handR);
void Bone(Kit& k, Point a, Point b, float w, Color c);
void Skull(Kit& k, float cx, float cy, float r, Color bone, Color eyeGlow, bool jaw = true);
void RibCage(Kit& k, float cx, float top, float w, float h, Color bone);
void Sword(Kit& k, Point hilt, float angle, float length, Color blade, Color guard);
void Axe(Kit& k, Point hand, float angle, float length, Color head, Color handle);
void Spear(Kit& k, Point hand, float angle, float length, Color tip, Color shaft);
void Club(Kit& k, Point hand, float angle, float length, Color c, bool spiked);
void Shield(Kit& k, float cx, float cy, float rx, float ry, Color face, Color rim, int emblem);
void BatWing(Kit& k, Point root, float span, float angle, Color membrane, Color bone, float spread = 1);
void FeatherWing(Kit& k, Point root, float span, float angle, Color c, int feathers = 5);
void InsectWing(Kit& k, Point root, float length, float width, float angle, Color c);
void Helmet(Kit& k, float cx, float cy, float r, Color metal, bool horns, Color hornColor);
void ShoulderPad(Kit& k, float cx, float cy, float r, Color metal);
// Bushy hair/fur tuft along an arc (spiky silhouette edge).
void Tuft(Kit& k, Point a, Point b, int spikes, float height, Color c);
void Flame(Kit& k, float cx, float bottom, float w, float h, Color outer, Color inner, int tongues, uint32_t seed);

}  // namespace art
