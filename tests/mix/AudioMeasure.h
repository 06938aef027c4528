#pragma once
// Measures of rendered sound as a listener hears it: loudness by ITU-R BS.1770 (K-weighted,
// 400 ms blocks, the power of both channels summed; in LUFS), the share of energy inside a
// frequency band, peaks and DC offset.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace audio_measure {

constexpr double Pi = 3.14159265358979323846;

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double operator()(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two stages of the K-weighting for any sample rate (the standard gives them at 48 kHz).
inline Biquad KShelf(int rate) {
  const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(Pi * f0 / rate), vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1 + k / q + k * k;
  Biquad f;
  f.b0 = (vh + vb * k / q + k * k) / a0;
  f.b1 = 2 * (k * k - vh) / a0;
  f.b2 = (vh - vb * k / q + k * k) / a0;
  f.a1 = 2 * (k * k - 1) / a0;
  f.a2 = (1 - k / q + k * k) / a0;
  return f;
}

inline Biquad KHighPass(int rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(Pi * f0 / rate), a0 = 1 + k / q + k * k;
  Biquad f;
  f.b0 = 1;
  f.b1 = -2;
  f.b2 = 1;
  f.a1 = 2 * (k * k - 1) / a0;
  f.a2 = (1 - k / q + k * k) / a0;
  return f;
}

// Second-order Butterworth sections.
inline Biquad LowPass(double f0, int rate) {
  const double k = std::tan(Pi * f0 / rate), q = 1 / std::sqrt(2.0), n = 1 / (1 + k / q + k * k);
  Biquad f;
  f.b0 = k * k * n;
  f.b1 = 2 * f.b0;
  f.b2 = f.b0;
  f.a1 = 2 * (k * k - 1) * n;
  f.a2 = (1 - k / q + k * k) * n;
  return f;
}

inline Biquad HighPass(double f0, int rate) {
  const double k = std::tan(Pi * f0 / rate), q = 1 / std::sqrt(2.0), n = 1 / (1 + k / q + k * k);
  Biquad f;
  f.b0 = n;
  f.b1 = -2 * n;
  f.b2 = n;
  f.a1 = 2 * (k * k - 1) * n;
  f.a2 = (1 - k / q + k * k) * n;
  return f;
}

inline std::vector<double> KWeighted(const std::vector<float>& s, int rate) {
  Biquad shelf = KShelf(rate), high = KHighPass(rate);
  std::vector<double> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = high(shelf(s[i]));
  return out;
}

inline double Lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200; }

/// The mean square of each 400 ms block (overlapping by three quarters) of a stereo signal
/// given as its two channels, K-weighted, the channels' powers summed.
inline std::vector<double> Blocks(const std::vector<float>& left, const std::vector<float>& right, int rate) {
  const std::vector<double> kl = KWeighted(left, rate), kr = KWeighted(right, rate);
  const size_t n = static_cast<size_t>(0.4 * rate), hop = n / 4;
  std::vector<double> blocks;
  for (size_t start = 0; start + n <= std::min(kl.size(), kr.size()); start += hop) {
    double sum = 0;
    for (size_t i = start; i < start + n; ++i) sum += kl[i] * kl[i] + kr[i] * kr[i];
    blocks.push_back(sum / static_cast<double>(n));
  }
  return blocks;
}

/// The loudest momentary loudness (a 400 ms block) of a stereo signal: how loud a short effect
/// sounds at its strongest. A signal shorter than a block counts as padded with silence.
inline double MaxMomentary(const std::vector<float>& left, const std::vector<float>& right, int rate) {
  const size_t n = static_cast<size_t>(0.4 * rate);
  std::vector<float> l = left, r = right;
  if (l.size() < n) l.resize(n, 0.0f);
  if (r.size() < n) r.resize(n, 0.0f);
  double best = 0;
  for (double b : Blocks(l, r, rate)) best = std::max(best, b);
  return Lufs(best);
}

/// Integrated loudness of a stereo signal: the absolute gate at -70 LUFS and the relative gate
/// 10 LU below.
inline double IntegratedLoudness(const std::vector<float>& left, const std::vector<float>& right, int rate) {
  const std::vector<double> blocks = Blocks(left, right, rate);
  auto gated = [&](double gate) {
    double sum = 0;
    size_t count = 0;
    for (double b : blocks)
      if (Lufs(b) > gate) {
        sum += b;
        ++count;
      }
    return count ? sum / static_cast<double>(count) : 0.0;
  };
  const double relative = Lufs(gated(-70)) - 10;
  return Lufs(gated(relative));
}

/// The same for a sound played alike on both channels (as the mix plays every voice).
inline double MaxMomentary(const std::vector<float>& s, int rate) { return MaxMomentary(s, s, rate); }
inline double IntegratedLoudness(const std::vector<float>& s, int rate) { return IntegratedLoudness(s, s, rate); }

/// The share of the signal's energy between `low` and `high` Hz (fourth-order band).
inline double BandShare(const std::vector<float>& s, int rate, double low, double high) {
  Biquad h1 = HighPass(low, rate), h2 = HighPass(low, rate), l1 = LowPass(high, rate), l2 = LowPass(high, rate);
  double all = 0, band = 0;
  for (float v : s) {
    const double b = l2(l1(h2(h1(v))));
    all += static_cast<double>(v) * v;
    band += b * b;
  }
  return all > 0 ? band / all : 0;
}

inline double Peak(const std::vector<float>& s) {
  double p = 0;
  for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
  return p;
}

inline double Mean(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += v;
  return s.empty() ? 0 : sum / static_cast<double>(s.size());
}

/// The amplitude of the component at `frequency` Hz (Goertzel over the whole signal with a
/// Hann window), relative to a full-scale sine.
inline double Amplitude(const std::vector<float>& s, int rate, double frequency) {
  const size_t n = s.size();
  const double w = 2 * Pi * frequency / rate, c = 2 * std::cos(w);
  double s1 = 0, s2 = 0, windowSum = 0;
  for (size_t i = 0; i < n; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * Pi * static_cast<double>(i) / static_cast<double>(n - 1));
    windowSum += hann;
    const double s0 = s[i] * hann + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double re = s1 - s2 * std::cos(w), im = s2 * std::sin(w);
  return 2 * std::sqrt(re * re + im * im) / windowSum;
}

}  // namespace audio_measure
