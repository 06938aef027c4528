#include "core/Trig.h"

#include <cmath>
#include <cstdint>

// Contraction to fused multiply-add would give other bits where the processor has it (the
// build also says -ffp-contract=off).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace core {
namespace {

// pi/2 in two parts: the first with 33 significant bits, so a whole multiple of it below 2^20
// is exact; the second is the rest.
constexpr double HalfPiHigh = 0x1.921fb544p+0;
constexpr double HalfPiLow = 0x1.0b4611a626331p-34;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double TwoPi = 0x1.921fb54442d18p+2;
// Below this the reduction above is exact enough; beyond it (far from any angle a game turns)
// the argument is first taken modulo 2 pi, itself an exact operation.
constexpr double ReduceLimit = 0x1p20;
// Below this, sin x rounds to x and cos x to 1 in single precision.
constexpr float Tiny = 0x1p-12f;

// Taylor series to the 11th and 12th powers: on [-pi/4, pi/4] the terms left out are below
// 2^-36 of the result, so it rounds to the float nearest the true value except within that of
// a halfway point (about one input in a million, the same ones on every target). Summed in
// pairs, fewer steps that wait on each other than one term after another, in a fixed order.
double SinKernel(double r) {
  const double z = r * r, z2 = z * z;
  const double a = -1.0 / 6 + z * (1.0 / 120);
  const double b = -1.0 / 5040 + z * (1.0 / 362880);
  const double p = a + z2 * (b + z2 * (-1.0 / 39916800));
  return r + r * z * p;
}

double CosKernel(double r) {
  const double z = r * r, z2 = z * z;
  const double a = 1.0 / 24 + z * (-1.0 / 720);
  const double b = 1.0 / 40320 + z * (-1.0 / 3628800);
  const double p = a + z2 * (b + z2 * (1.0 / 479001600));
  return 1.0 - 0.5 * z + z2 * p;
}

// x = quarter * pi/2 + r with |r| <= pi/4 (a little more far out); the quarter modulo 4.
int Reduce(float x, double& r) {
  double v = x;
  if (std::fabs(v) >= ReduceLimit * HalfPiHigh) v = std::fmod(v, TwoPi);
  // Rounded to the nearest whole number by the addition itself (|v * 2/pi| < 2^51 here).
  constexpr double Round = 0x1.8p52;
  const double n = (v * TwoOverPi + Round) - Round;
  r = (v - n * HalfPiHigh) - n * HalfPiLow;
  return static_cast<int>(static_cast<int64_t>(n) & 3);
}

}  // namespace

float Sin(float x) {
  if (!std::isfinite(x)) return x - x;
  if (std::fabs(x) < Tiny) return x;
  double r = 0;
  switch (Reduce(x, r)) {
    case 0: return static_cast<float>(SinKernel(r));
    case 1: return static_cast<float>(CosKernel(r));
    case 2: return static_cast<float>(-SinKernel(r));
    default: return static_cast<float>(-CosKernel(r));
  }
}

void SinCos(float x, float& sine, float& cosine) {
  if (!std::isfinite(x)) {
    sine = cosine = x - x;
    return;
  }
  if (std::fabs(x) < Tiny) {
    sine = x;
    cosine = 1.0f;
    return;
  }
  double r = 0;
  const int quarter = Reduce(x, r);
  const double s = SinKernel(r), c = CosKernel(r);
  switch (quarter) {
    case 0: sine = static_cast<float>(s), cosine = static_cast<float>(c); break;
    case 1: sine = static_cast<float>(c), cosine = static_cast<float>(-s); break;
    case 2: sine = static_cast<float>(-s), cosine = static_cast<float>(-c); break;
    default: sine = static_cast<float>(-c), cosine = static_cast<float>(s); break;
  }
}

float Cos(float x) {
  if (!std::isfinite(x)) return x - x;
  if (std::fabs(x) < Tiny) return 1.0f;
  double r = 0;
  switch (Reduce(x, r)) {
    case 0: return static_cast<float>(CosKernel(r));
    case 1: return static_cast<float>(-SinKernel(r));
    case 2: return static_cast<float>(-CosKernel(r));
    default: return static_cast<float>(SinKernel(r));
  }
}

}  // namespace core
