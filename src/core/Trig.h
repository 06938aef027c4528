#pragma once

namespace core {

/// Sine and cosine of single-precision radians, the same bits on every target: worked out in
/// double-precision IEEE arithmetic alone (no library call whose last bit differs between C
/// libraries, no fused multiply-add), so a seeded run turns things identically everywhere.
/// The float nearest the true value but for about one input in a million (its neighbour then);
/// Sin(-x) is -Sin(x) and Cos(-x) is Cos(x) exactly. NaN and infinities give NaN.
float Sin(float radians);
float Cos(float radians);
/// Both at once, the same bits as Sin and Cos give.
void SinCos(float radians, float& sine, float& cosine);

}  // namespace core
