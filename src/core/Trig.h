#pragma once

namespace core {

/// Sine and cosine of single-precision radians, the same bits on every target: worked out in
/// double-precision IEEE arithmetic alone (no library call whose last bit differs between C
/// libraries, no fused multiply-add), so a seeded run turns things identically everywhere.
/// Within half a unit in the last place of the float result (up to a rare double rounding);
/// Sin(-x) is -Sin(x) and Cos(-x) is Cos(x) exactly. NaN and infinities give NaN.
float Sin(float radians);
float Cos(float radians);

}  // namespace core
