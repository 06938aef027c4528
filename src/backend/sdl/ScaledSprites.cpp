#include "backend/sdl/ScaledSprites.h"

#include <algorithm>
#include <array>
#include <cmath>


namespace backend {
namespace {

// Also keeps both sides within the key's 16-bit fields.
constexpr int MaxSide = 8192;
// Working buffers past this many bytes are given back after the copy that needed them.
constexpr size_t KeptScratchBytes = size_t{1} << 20;
constexpr double Pi = 3.14159265358979323846;

// Pictures whose diagonal is at most this many pixels are kept turned; larger ones are turned
// anew on every draw (a copy per turn of a big spinning picture would fill memory).
constexpr double KeptTurnDiagonal = 100;
// Sizes of kept turned copies: whole pixels up to LadderStart, then 6 % apart.
constexpr int LadderStart = 16;
// A picture kept at one in this many of the turns of a size, or more, is taken to spin.
constexpr int SpinningShare = 8;
constexpr double LadderRatio = 1.06;

double Diagonal(int width, int height) {
  return std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height);
}

// Nearby sizes share one copy, so a picture that grows smoothly does not fill the cache: 50 and 52
// both become 51. Width and height are rounded separately, which can change the proportions
// slightly.
int Ladder(int n) {
  if (n <= LadderStart) return n;
  const double k = std::round(std::log(static_cast<double>(n) / LadderStart) / std::log(LadderRatio));
  return static_cast<int>(std::lround(LadderStart * std::pow(LadderRatio, k)));
}

int TurnSteps(int width, int height) {
  // Corners move about 3 px per step, between 1 and 6 degrees.
  const double radius = 0.5 * Diagonal(width, height);
  // An arc of 3 pixels at the corner's radius, in degrees. A 60x80 picture has radius 50, so 3.44
  // degrees and 105 steps; a radius of 10 would give 17 degrees, is held to 6 and takes 60 steps.
  const double step = std::clamp(3.0 / std::max(radius, 1.0) * 180 / Pi, 1.0, 6.0);
  return static_cast<int>(std::ceil(360 / step));
}

int TurnIndex(int steps, float degrees) {
  double a = std::fmod(static_cast<double>(degrees), 360.0);
  // fmod keeps the sign, so -90 becomes 270 here.
  if (a < 0) a += 360;
  // Angles just under a full turn round up to `steps`, and the modulo brings them back to 0: with
  // 60 steps, 358 degrees is step 0.
  return static_cast<int>(std::lround(a / (360.0 / steps))) % steps;
}

// Filter taps of one axis: area average when shrinking, bilinear when growing.
template <typename Tap>
void BuildTaps(int from, int to, std::vector<Tap>& taps, std::vector<float>& weights) {
  taps.resize(static_cast<size_t>(to));
  weights.clear();
  const double scale = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    Tap& t = taps[static_cast<size_t>(i)];
    // An offset rather than a pointer, because `weights` may move as it grows.
    t.weights = weights.size();
    if (scale > 1) {
      // Each output pixel covers a span of `scale` source pixels, weighted by overlap. From 3 to 2
      // the first takes 0.67 and 0.33 of pixels 0 and 1, the second 0.33 and 0.67 of pixels 1 and
      // 2.
      const double a = i * scale, b = (i + 1) * scale;
      t.first = static_cast<int>(std::floor(a));
      // Rounding in `b` could otherwise reach one past the last source pixel.
      const int last = std::min(from, static_cast<int>(std::ceil(b)));
      for (int j = t.first; j < last; ++j)
        weights.push_back(static_cast<float>((std::min(b, j + 1.0) - std::max(a, static_cast<double>(j))) / scale));
    } else {
      // Pixel centres are matched, not corners. From 2 to 4, output 1 falls at 0.25 and takes 0.75
      // of pixel 0 and 0.25 of pixel 1.
      const double c = (i + 0.5) * scale - 0.5;
      int j = static_cast<int>(std::floor(c));
      double f = c - j;
      // Beyond the outer centres the edge pixel is used alone; a zero fraction adds no second tap,
      // so no read passes the row's end.
      if (j < 0) j = 0, f = 0;
      if (j >= from - 1) j = from - 1, f = 0;
      t.first = j;
      weights.push_back(static_cast<float>(1 - f));
      if (f > 0) weights.push_back(static_cast<float>(f));
    }
    t.count = static_cast<int>(weights.size() - t.weights);
  }
}

// Premultiplied 0..255 floats to a straight-alpha ARGB8888 pixel.
uint32_t Pack(const float* p) {
  const float a = std::clamp(p[3], 0.0f, 255.0f);
  // Such an alpha would round to 0 anyway, and leaving here keeps the division below away from
  // zero.
  if (a < 0.5f) return 0;
  // Undoes the premultiplication: red 64 at alpha 128 becomes red 128.
  const float k = 255.0f / a;
  auto channel = [k](float v) { return static_cast<uint32_t>(std::clamp(v * k, 0.0f, 255.0f) + 0.5f); };
  return (static_cast<uint32_t>(a + 0.5f) << 24) | (channel(p[0]) << 16) | (channel(p[1]) << 8) | channel(p[2]);
}

void Release(std::vector<float>& v) {
  // Clearing a vector keeps its memory; swapping with an empty one gives it back.
  if (v.capacity() * sizeof(float) > KeptScratchBytes) std::vector<float>().swap(v);
}

}  // namespace

size_t ScaledSprites::KeyHash::operator()(const Key& k) const {
  uint64_t h = k.sprite;
  h = h * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(k.width) << 16 | k.height);
  h = h * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(static_cast<uint32_t>(k.turn)) << 8 | k.mirror);
  // Multiplication carries bits only upwards, so the high half is folded down for tables that pick
  // buckets by the low bits.
  return static_cast<size_t>(h ^ (h >> 29));
}

ScaledSprites::ScaledSprites(SDL_Renderer*, size_t bound) : maxBytes(bound) { index.reserve(1024); }

ScaledSprites::~ScaledSprites() { Clear(); }

void ScaledSprites::Clear() {
  entries.clear();
  index.clear();
  bytes = 0;
  // Its image points into the pixels of an entry just dropped. Pointers handed out earlier are
  // dead as well.
  turning = {};
}

ScaledSprites::Entry* ScaledSprites::Find(const SpritePixels::Sprite& sprite, const Key& key, float turnDegrees) {
  if (auto found = index.find(key); found != index.end()) {
    entries.splice(entries.begin(), entries, found->second);
    return &*found->second;
  }
  entries.emplace_front();
  Entry& e = entries.front();
  e.key = key;
  Make(sprite, key, turnDegrees, e);
  ++made;
  e.bytes = static_cast<size_t>(e.copy.width) * static_cast<size_t>(e.copy.height) * 4;
  bytes += e.bytes;
  index[key] = entries.begin();
  Evict();
  return &entries.front();
}

ScaledSprites::Copy* ScaledSprites::Upright(const SpritePixels::Sprite& sprite, int width, int height, bool mirrorX,
                                            bool mirrorY) {
  if (!sprite.Exists() || sprite.pixels.empty() || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
    return nullptr;
  const Key key{sprite.id, static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                static_cast<uint8_t>((mirrorX ? 1 : 0) | (mirrorY ? 2 : 0)), 0};
  Entry* e = Find(sprite, key, 0);
  return e->copy.image.pixels ? &e->copy : nullptr;
}

ScaledSprites::Copy* ScaledSprites::Turned(const SpritePixels::Sprite& sprite, int width, int height, bool mirrorX,
                                           bool mirrorY, float degrees) {
  if (!sprite.Exists() || sprite.pixels.empty() || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
    return nullptr;
  const uint8_t mirror = static_cast<uint8_t>((mirrorX ? 1 : 0) | (mirrorY ? 2 : 0));
  if (Diagonal(width, height) <= KeptTurnDiagonal) {
    const int w = Ladder(width), h = Ladder(height);
    const int steps = TurnSteps(w, h);
    const Key key{sprite.id, static_cast<uint16_t>(w), static_cast<uint16_t>(h), mirror, TurnIndex(steps, degrees)};
    // A picture drawn at a good part of the turns of a size spins: it will soon be drawn at
    // every turn, so the rest are made now rather than one by one for a long while after (a
    // picture shaken a little is drawn at a few turns only, and gets those alone).
    if (!index.count(key)) {
      int kept = 0;
      for (int turn = 0; turn < steps; ++turn)
        kept += index.count(Key{key.sprite, key.width, key.height, key.mirror, turn}) ? 1 : 0;
      if (kept * SpinningShare >= steps) {
        for (int turn = 0; turn < steps; ++turn) {
          const Key other{key.sprite, key.width, key.height, key.mirror, turn};
          if (turn != key.turn && !index.count(other)) Find(sprite, other, static_cast<float>(turn * (360.0 / steps)));
        }
      }
    }
    Entry* e = Find(sprite, key, static_cast<float>(key.turn * (360.0 / steps)));
    return e->copy.image.pixels ? &e->copy : nullptr;
  }
  const Key key{sprite.id, static_cast<uint16_t>(width), static_cast<uint16_t>(height), mirror, 0};
  Entry* source = Find(sprite, key, 0);
  if (!source->copy.image.pixels) return nullptr;
  ++turnedAnew;
  turning = source->copy;
  turning.turnOnDraw = true;
  turning.degrees = degrees;
  return &turning;
}

// While held, the total may pass the bound and no entry is evicted; letting go trims the excess at
// once.
void ScaledSprites::HoldEviction(bool hold) {
  held = hold;
  if (!held) Evict();
}

void ScaledSprites::Evict() {
  if (held) return;
  // The newest copy always stays, even when it alone passes the bound.
  while (entries.size() > 1 && bytes > maxBytes) {
    Entry& last = entries.back();
    bytes -= last.bytes;
    index.erase(last.key);
    entries.pop_back();
  }
}

void ScaledSprites::Scale(const SpritePixels::Sprite& sprite, int width, int height, bool mirrorX, bool mirrorY,
                          bool toFloats) {
  const int sw = sprite.width, sh = sprite.height;
  BuildTaps(sw, width, tapsX, weightsX);
  BuildTaps(sh, height, tapsY, weightsY);
  const size_t w = static_cast<size_t>(width);
  // Across: a source row filtered to `width` premultiplied pixels, made when an output row
  // needs it. The output rows' source rows only move down, so a ring of as many rows as the
  // widest tap holds every row that is still needed.
  int ring = 1;
  for (const Tap& t : tapsY) ring = std::max(ring, t.count);
  across.resize(static_cast<size_t>(ring) * w * 4);
  acrossRows.assign(static_cast<size_t>(ring), -1);
  const auto acrossRow = [&](int y) -> const float* {
    float* out = across.data() + static_cast<size_t>(y % ring) * w * 4;
    if (acrossRows[static_cast<size_t>(y % ring)] == y) return out;
    acrossRows[static_cast<size_t>(y % ring)] = y;
    const uint32_t* row = sprite.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(sw);
    for (size_t i = 0; i < w; ++i) {
      const Tap& t = tapsX[mirrorX ? w - 1 - i : i];
      float r = 0, g = 0, b = 0, a = 0;
      for (int k = 0; k < t.count; ++k) {
        const uint32_t p = row[t.first + k];
        const float pa = static_cast<float>(p >> 24);
        const float wa = weightsX[t.weights + static_cast<size_t>(k)] * pa / 255.0f;
        r += static_cast<float>(p & 0xFF) * wa;
        g += static_cast<float>((p >> 8) & 0xFF) * wa;
        b += static_cast<float>((p >> 16) & 0xFF) * wa;
        a += weightsX[t.weights + static_cast<size_t>(k)] * pa;
      }
      out[i * 4] = r, out[i * 4 + 1] = g, out[i * 4 + 2] = b, out[i * 4 + 3] = a;
    }
    return out;
  };
  // Down: the filtered rows combined to `height` rows, in the order of their taps.
  if (toFloats) scaled.resize(static_cast<size_t>(height) * w * 4);
  else {
    scaled.resize(w * 4);
    packed.resize(static_cast<size_t>(height) * w);
  }
  for (int i = 0; i < height; ++i) {
    const Tap& t = tapsY[static_cast<size_t>(i)];
    const size_t y = static_cast<size_t>(mirrorY ? height - 1 - i : i);
    float* out = scaled.data() + (toFloats ? y * w * 4 : 0);
    std::fill(out, out + w * 4, 0.0f);
    for (int k = 0; k < t.count; ++k) {
      const float weight = weightsY[t.weights + static_cast<size_t>(k)];
      const float* in = acrossRow(t.first + k);
      for (size_t j = 0; j < w * 4; ++j) out[j] += in[j] * weight;
    }
    if (!toFloats)
      for (size_t x = 0; x < w; ++x) packed[y * w + x] = Pack(out + x * 4);
  }
}

void ScaledSprites::Turn(int width, int height, float degrees, int& boxWidth, int& boxHeight) {
  const double a = degrees * Pi / 180, c = std::cos(a), s = std::sin(a);
  // The box that holds the turned rectangle, plus one pixel a side for the soft edge: 40x20 at 30
  // degrees needs 44.6 by 37.3, so 47x40.
  boxWidth = static_cast<int>(std::ceil(width * std::fabs(c) + height * std::fabs(s))) + 2;
  boxHeight = static_cast<int>(std::ceil(width * std::fabs(s) + height * std::fabs(c))) + 2;
  turned.assign(static_cast<size_t>(boxWidth) * static_cast<size_t>(boxHeight) * 4, 0.0f);
  const float* src = scaled.data();
  auto at = [&](int x, int y) -> const float* {
    static constexpr float none[4] = {0, 0, 0, 0};
    // Neighbours outside the picture count as transparent, which fades the turned edges smoothly.
    if (x < 0 || y < 0 || x >= width || y >= height) return none;
    return src + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  };
  for (int y = 0; y < boxHeight; ++y) {
    // Screen rows go down, the turn is counterclockwise in a y-up world.
    const double up = boxHeight / 2.0 - (y + 0.5);
    for (int x = 0; x < boxWidth; ++x) {
      const double right = x + 0.5 - boxWidth / 2.0;
      // Works backwards from each box pixel to the source point it shows, so the turned picture
      // has no holes.
      const double lx = right * c + up * s, ly = -right * s + up * c;
      const double u = width / 2.0 + lx - 0.5, v = height / 2.0 - ly - 0.5;
      // No neighbour of such a point lies inside the picture; the pixel keeps the zeros from
      // assign.
      if (u <= -1 || v <= -1 || u >= width || v >= height) continue;
      const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
      const float fx = static_cast<float>(u - x0), fy = static_cast<float>(v - y0);
      const float* p00 = at(x0, y0);
      const float* p10 = at(x0 + 1, y0);
      const float* p01 = at(x0, y0 + 1);
      const float* p11 = at(x0 + 1, y0 + 1);
      float* out = turned.data() + (static_cast<size_t>(y) * static_cast<size_t>(boxWidth) + static_cast<size_t>(x)) * 4;
      for (int k = 0; k < 4; ++k)
        out[k] = (p00[k] * (1 - fx) + p10[k] * fx) * (1 - fy) + (p01[k] * (1 - fx) + p11[k] * fx) * fy;
    }
  }
}

void ScaledSprites::Make(const SpritePixels::Sprite& sprite, const Key& key, float turnDegrees, Entry& entry) {
  Copy& out = entry.copy;
  out = {};
  const int width = key.width, height = key.height;
  const bool mirrorX = (key.mirror & 1) != 0, mirrorY = (key.mirror & 2) != 0;
  int boxWidth = width, boxHeight = height;
  if (key.turn == 0 && !mirrorX && !mirrorY && width == sprite.width && height == sprite.height) {
    // Drawn at its own size: only the byte order changes.
    packed.resize(sprite.pixels.size());
    for (size_t i = 0; i < packed.size(); ++i) {
      const uint32_t p = sprite.pixels[i];
      packed[i] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
  } else if (key.turn == 0) {
    Scale(sprite, width, height, mirrorX, mirrorY, false);
  } else {
    Scale(sprite, width, height, mirrorX, mirrorY, true);
    Turn(width, height, turnDegrees, boxWidth, boxHeight);
    packed.resize(static_cast<size_t>(boxWidth) * static_cast<size_t>(boxHeight));
    for (size_t i = 0; i < packed.size(); ++i) packed[i] = Pack(turned.data() + i * 4);
  }
  entry.pixels.Set(packed.data(), boxWidth, boxHeight);
  Release(across);
  Release(scaled);
  Release(turned);
  if (packed.capacity() * 4 > KeptScratchBytes) std::vector<uint32_t>().swap(packed);

  out.image = entry.pixels.Image();
  out.width = boxWidth;
  out.height = boxHeight;
  out.opaque = entry.pixels.Opaque();
  out.empty = entry.pixels.Empty();
}

}  // namespace backend
