/*
 * Supplies the colour value and small pure functions that derive further shades from it. Lighter
 * and Darker are both built on Mix, so t = 0 returns the input and t = 1 the full shade. Neither t
 * nor the channels are clamped. Lighter, Darker and HueShift keep the input alpha.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace art {

// Straight (non-premultiplied) colour, channels 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

inline constexpr Color Hex(uint32_t rgb, float a = 1.0f) {
  return Color{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

inline Color Mix(Color x, Color y, float t) {
  return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

inline Color WithAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

inline Color Lighter(Color c, float t) { return Mix(c, Color{1, 1, 1, c.a}, t); }

// Darker with a slight shift towards violet, which keeps shadows lively instead of muddy.
inline Color Darker(Color c, float t) {
  // Black is lifted rather than kept: at t = 1 it becomes about (0.03, 0.01, 0.066).
  Color d{c.r * 0.55f + 0.06f, c.g * 0.45f + 0.02f, c.b * 0.6f + 0.12f, c.a};
  return Mix(c, Color{d.r * 0.5f, d.g * 0.5f, d.b * 0.55f, c.a}, t);
}

// Hue rotation in degrees, used to derive colour variants of one design.
inline Color HueShift(Color c, float degrees) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  float l = (mx + mn) / 2, d = mx - mn;
  // Greys have no hue to turn, and leaving here also avoids dividing by a zero spread below.
  if (d < 1e-5f) return c;
  float s = l > 0.5f ? d / (2 - mx - mn) : d / (mx + mn);
  float h;
  if (mx == c.r)
    h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
  else if (mx == c.g)
    h = (c.b - c.r) / d + 2;
  else
    h = (c.r - c.g) / d + 4;
  h = h * 60 + degrees;
  while (h < 0) h += 360;
  while (h >= 360) h -= 360;
  auto hue = [](float p, float q, float t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.0f / 3) return p + (q - p) * (2.0f / 3 - t) * 6;
    return p;
  };
  // Pure red turned by 120 has l = 0.5 and s = 1, so q = 1, p = 0 and the result is green.
  float q = l < 0.5f ? l * (1 + s) : l + s - l * s, p = 2 * l - q, hh = h / 360;
  return Color{hue(p, q, hh + 1.0f / 3), hue(p, q, hh), hue(p, q, hh - 1.0f / 3), c.a};
}

}  // namespace art
