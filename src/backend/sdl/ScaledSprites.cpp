#include "backend/sdl/ScaledSprites.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/Log.h"

namespace backend {
namespace {

constexpr int MaxSide = 8192;
// Working buffers past this many bytes are given back after the copy that needed them.
constexpr size_t KeptScratchBytes = size_t{4} << 20;
constexpr double Pi = 3.14159265358979323846;

// Pictures whose diagonal is at most this many pixels are kept turned; larger ones are turned
// anew on every draw (a copy per turn of a big spinning picture would fill memory).
constexpr double KeptTurnDiagonal = 100;
// Sizes of kept turned copies: whole pixels up to LadderStart, then 6 % apart.
constexpr int LadderStart = 16;
constexpr double LadderRatio = 1.06;

double Diagonal(int width, int height) {
  return std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height);
}

int Ladder(int n) {
  if (n <= LadderStart) return n;
  const double k = std::round(std::log(static_cast<double>(n) / LadderStart) / std::log(LadderRatio));
  return static_cast<int>(std::lround(LadderStart * std::pow(LadderRatio, k)));
}

int TurnSteps(int width, int height) {
  // Corners move about 3 px per step, between 1 and 6 degrees.
  const double radius = 0.5 * Diagonal(width, height);
  const double step = std::clamp(3.0 / std::max(radius, 1.0) * 180 / Pi, 1.0, 6.0);
  return static_cast<int>(std::ceil(360 / step));
}

int TurnIndex(int steps, float degrees) {
  double a = std::fmod(static_cast<double>(degrees), 360.0);
  if (a < 0) a += 360;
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
    t.weights = weights.size();
    if (scale > 1) {
      const double a = i * scale, b = (i + 1) * scale;
      t.first = static_cast<int>(std::floor(a));
      const int last = std::min(from, static_cast<int>(std::ceil(b)));
      for (int j = t.first; j < last; ++j)
        weights.push_back(static_cast<float>((std::min(b, j + 1.0) - std::max(a, static_cast<double>(j))) / scale));
    } else {
      const double c = (i + 0.5) * scale - 0.5;
      int j = static_cast<int>(std::floor(c));
      double f = c - j;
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
  if (a < 0.5f) return 0;
  const float k = 255.0f / a;
  auto channel = [k](float v) { return static_cast<uint32_t>(std::clamp(v * k, 0.0f, 255.0f) + 0.5f); };
  return (static_cast<uint32_t>(a + 0.5f) << 24) | (channel(p[0]) << 16) | (channel(p[1]) << 8) | channel(p[2]);
}

// Four neighbouring premultiplied pixels (two of `top`, two of `bottom`) mixed by the fractions
// fx, fy in 1/256.
inline uint32_t Bilinear(const uint32_t* top, const uint32_t* bottom, uint32_t fx, uint32_t fy) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
  const __m128i lower = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
  const __m128i down = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(static_cast<short>(256 - fy))),
                                                    _mm_mullo_epi16(lower, _mm_set1_epi16(static_cast<short>(fy)))),
                                      8);
  const __m128i across = _mm_mullo_epi16(
      down, _mm_set_epi16(static_cast<short>(fx), static_cast<short>(fx), static_cast<short>(fx), static_cast<short>(fx),
                          static_cast<short>(256 - fx), static_cast<short>(256 - fx), static_cast<short>(256 - fx),
                          static_cast<short>(256 - fx)));
  const __m128i sum = _mm_srli_epi16(_mm_add_epi16(across, _mm_srli_si128(across, 8)), 8);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
  const uint32_t p00 = top[0], p10 = top[1], p01 = bottom[0], p11 = bottom[1];
  const uint32_t w00 = ((256 - fx) * (256 - fy)) >> 8, w10 = (fx * (256 - fy)) >> 8, w01 = ((256 - fx) * fy) >> 8;
  const uint32_t w11 = 256 - w00 - w10 - w01;
  const uint32_t rb =
      (((p00 & 0xFF00FFu) * w00 + (p10 & 0xFF00FFu) * w10 + (p01 & 0xFF00FFu) * w01 + (p11 & 0xFF00FFu) * w11) >> 8) &
      0xFF00FFu;
  const uint32_t ag = (((p00 >> 8) & 0xFF00FFu) * w00 + ((p10 >> 8) & 0xFF00FFu) * w10 + ((p01 >> 8) & 0xFF00FFu) * w01 +
                       ((p11 >> 8) & 0xFF00FFu) * w11) &
                      0xFF00FF00u;
  return ag | rb;
#endif
}

void Release(std::vector<float>& v) {
  if (v.capacity() * sizeof(float) > KeptScratchBytes) std::vector<float>().swap(v);
}

}  // namespace

size_t ScaledSprites::KeyHash::operator()(const Key& k) const {
  uint64_t h = k.sprite;
  h = h * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(k.width) << 16 | k.height);
  h = h * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(static_cast<uint32_t>(k.turn)) << 8 | k.mirror);
  return static_cast<size_t>(h ^ (h >> 29));
}

ScaledSprites::ScaledSprites(SDL_Renderer* r, size_t bound) : renderer(r), maxBytes(bound) { index.reserve(1024); }

ScaledSprites::~ScaledSprites() { Clear(); }

void ScaledSprites::Clear() {
  for (Entry& e : entries)
    if (e.copy.texture) SDL_DestroyTexture(e.copy.texture);
  entries.clear();
  index.clear();
  bytes = 0;
  if (scratch.texture) SDL_DestroyTexture(scratch.texture);
  scratch = {};
  shown = {};
}

ScaledSprites::Entry* ScaledSprites::Find(const SpriteCache::Sprite& sprite, const Key& key, float turnDegrees,
                                          bool keepPixels) {
  if (auto found = index.find(key); found != index.end()) {
    entries.splice(entries.begin(), entries, found->second);
    Entry& e = *found->second;
    if (!keepPixels || !e.premultiplied.empty() || !e.copy.texture) return &e;
    // Kept without its pixels so far: made again with them.
    bytes -= e.bytes;
    SDL_DestroyTexture(e.copy.texture);
    entries.pop_front();
    index.erase(found);
  }
  Entry e;
  e.key = key;
  Make(sprite, key, turnDegrees, e, keepPixels);
  ++made;
  e.bytes = static_cast<size_t>(e.copy.width) * static_cast<size_t>(e.copy.height) * 4 * (keepPixels ? 2 : 1);
  bytes += e.bytes;
  entries.push_front(std::move(e));
  index[key] = entries.begin();
  Evict();
  return &entries.front();
}

ScaledSprites::Copy* ScaledSprites::Upright(const SpriteCache::Sprite& sprite, int width, int height, bool mirrorX,
                                            bool mirrorY) {
  if (!sprite.Exists() || sprite.pixels.empty() || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
    return nullptr;
  const Key key{sprite.id, static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                static_cast<uint8_t>((mirrorX ? 1 : 0) | (mirrorY ? 2 : 0)), 0};
  Entry* e = Find(sprite, key, 0, false);
  return e->copy.texture ? &e->copy : nullptr;
}

ScaledSprites::Copy* ScaledSprites::Turned(const SpriteCache::Sprite& sprite, int width, int height, bool mirrorX,
                                           bool mirrorY, float degrees) {
  if (!sprite.Exists() || sprite.pixels.empty() || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
    return nullptr;
  const uint8_t mirror = static_cast<uint8_t>((mirrorX ? 1 : 0) | (mirrorY ? 2 : 0));
  if (Diagonal(width, height) <= KeptTurnDiagonal) {
    const int w = Ladder(width), h = Ladder(height);
    const int steps = TurnSteps(w, h);
    const Key key{sprite.id, static_cast<uint16_t>(w), static_cast<uint16_t>(h), mirror, TurnIndex(steps, degrees)};
    Entry* e = Find(sprite, key, static_cast<float>(key.turn * (360.0 / steps)), false);
    return e->copy.texture ? &e->copy : nullptr;
  }
  const Key key{sprite.id, static_cast<uint16_t>(width), static_cast<uint16_t>(height), mirror, 0};
  Entry* source = Find(sprite, key, 0, true);
  if (!source->copy.texture || !TurnIntoScratch(*source, degrees)) return nullptr;
  ++turnedAnew;
  return &shown;
}

bool ScaledSprites::TurnIntoScratch(const Entry& source, float degrees) {
  const int w = source.copy.width, h = source.copy.height;
  const double a = degrees * Pi / 180, c = std::cos(a), s = std::sin(a);
  const int bw = static_cast<int>(std::ceil(w * std::fabs(c) + h * std::fabs(s))) + 2;
  const int bh = static_cast<int>(std::ceil(w * std::fabs(s) + h * std::fabs(c))) + 2;
  if (!scratch.texture || scratch.width < bw || scratch.height < bh) {
    // Room for every turn of this picture, grown in steps, so turning on or drawing a picture a
    // little larger than the last makes no new texture.
    const int side = (static_cast<int>(std::ceil(Diagonal(w, h))) + 2 + 127) / 128 * 128;
    const int nw = std::max({scratch.width, side, bw}), nh = std::max({scratch.height, side, bh});
    if (scratch.texture) SDL_DestroyTexture(scratch.texture);
    scratch = {};
    shown = {};
    scratch.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, nw, nh);
    if (!scratch.texture) {
      core::LogError(std::string("ScaledSprites.Turned():: cannot make a scratch texture: ") + SDL_GetError());
      return false;
    }
    SDL_SetTextureScaleMode(scratch.texture, SDL_ScaleModeNearest);
    scratch.width = nw;
    scratch.height = nh;
  }
  const SDL_Rect area{0, 0, bw, bh};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(scratch.texture, &area, &pixels, &pitch) != 0) return false;

  // Fixed point 16.16: moving one pixel right steps the source by (cos, sin). The source has a
  // transparent border of one pixel, so the four neighbours of any point inside the span exist.
  const uint32_t* src = source.premultiplied.data();
  const size_t stride = static_cast<size_t>(w) + 2;
  const int32_t du = static_cast<int32_t>(std::lround(c * 65536)), dv = static_cast<int32_t>(std::lround(s * 65536));
  const int32_t limitU = w << 16, limitV = h << 16;
  auto inside = [&](int32_t u, int32_t v) { return u > -65536 && v > -65536 && u < limitU && v < limitV; };
  static const auto reciprocal = [] {
    std::array<uint32_t, 256> r{};
    for (uint32_t a = 1; a < 256; ++a) r[a] = (255u << 16) / a;
    return r;
  }();
  bool any = false;
  for (int y = 0; y < bh; ++y) {
    uint32_t* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * static_cast<size_t>(pitch));
    const double up = bh / 2.0 - (y + 0.5), right = 0.5 - bw / 2.0;
    const double u0 = w / 2.0 + right * c + up * s - 0.5, v0 = h / 2.0 + right * s - up * c - 0.5;
    // The run of the row whose points fall on the picture.
    double lo = 0, hi = bw;
    auto narrow = [&](double start, double step, double low, double high) {
      if (std::fabs(step) < 1e-12) {
        if (start <= low || start >= high) hi = lo;
        return;
      }
      double a = (low - start) / step, b = (high - start) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, std::floor(a));
      hi = std::min(hi, std::ceil(b) + 1);
    };
    narrow(u0, c, -1, w);
    narrow(v0, s, -1, h);
    int xs = static_cast<int>(std::clamp(lo, 0.0, static_cast<double>(bw)));
    int xe = static_cast<int>(std::clamp(hi, static_cast<double>(xs), static_cast<double>(bw)));
    const int32_t u0f = static_cast<int32_t>(std::lround(u0 * 65536)), v0f = static_cast<int32_t>(std::lround(v0 * 65536));
    while (xs < xe && !inside(u0f + xs * du, v0f + xs * dv)) ++xs;
    while (xe > xs && !inside(u0f + (xe - 1) * du, v0f + (xe - 1) * dv)) --xe;
    std::fill(out, out + xs, 0u);
    std::fill(out + xe, out + bw, 0u);
    int32_t u = u0f + xs * du, v = v0f + xs * dv;
    for (int x = xs; x < xe; ++x, u += du, v += dv) {
      const int x0 = (u >> 16) + 1, y0 = (v >> 16) + 1;  // floor, moved into the bordered source
      const uint32_t fx = static_cast<uint32_t>(u >> 8) & 0xFF, fy = static_cast<uint32_t>(v >> 8) & 0xFF;
      const uint32_t* row0 = src + static_cast<size_t>(y0) * stride + static_cast<size_t>(x0);
      const uint32_t* row1 = row0 + stride;
      const uint32_t p00 = row0[0], p10 = row0[1], p01 = row1[0], p11 = row1[1];
      if ((p00 | p10 | p01 | p11) == 0) {
        out[x] = 0;
        continue;
      }
      const uint32_t mixed = Bilinear(row0, row1, fx, fy);
      const uint32_t alpha = mixed >> 24;
      any = any || alpha != 0;
      if (alpha == 0 || alpha == 255) {
        out[x] = alpha ? mixed : 0;
        continue;
      }
      // Back to straight alpha, which SDL blends.
      const uint32_t k = reciprocal[alpha];
      const uint32_t r = std::min(255u, (((mixed >> 16) & 0xFF) * k) >> 16);
      const uint32_t g = std::min(255u, (((mixed >> 8) & 0xFF) * k) >> 16);
      const uint32_t b = std::min(255u, ((mixed & 0xFF) * k) >> 16);
      out[x] = (alpha << 24) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockTexture(scratch.texture);
  shown.texture = scratch.texture;
  shown.width = bw;
  shown.height = bh;
  shown.opaque = false;
  shown.empty = !any;
  return true;
}

void ScaledSprites::Evict() {
  // The newest copy always stays, even when it alone passes the bound.
  while (entries.size() > 1 && bytes > maxBytes) {
    Entry& last = entries.back();
    bytes -= last.bytes;
    if (last.copy.texture) SDL_DestroyTexture(last.copy.texture);
    index.erase(last.key);
    entries.pop_back();
  }
}

void ScaledSprites::Scale(const SpriteCache::Sprite& sprite, int width, int height, bool mirrorX, bool mirrorY) {
  const int sw = sprite.width, sh = sprite.height;
  BuildTaps(sw, width, tapsX, weightsX);
  BuildTaps(sh, height, tapsY, weightsY);
  const size_t w = static_cast<size_t>(width);
  // Across: every source row filtered to `width` premultiplied pixels.
  across.resize(static_cast<size_t>(sh) * w * 4);
  for (int y = 0; y < sh; ++y) {
    const uint32_t* row = sprite.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(sw);
    float* out = across.data() + static_cast<size_t>(y) * w * 4;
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
  }
  // Down: the filtered rows combined to `height` rows.
  scaled.resize(static_cast<size_t>(height) * w * 4);
  for (int y = 0; y < height; ++y) {
    const Tap& t = tapsY[static_cast<size_t>(mirrorY ? height - 1 - y : y)];
    float* out = scaled.data() + static_cast<size_t>(y) * w * 4;
    std::fill(out, out + w * 4, 0.0f);
    for (int k = 0; k < t.count; ++k) {
      const float weight = weightsY[t.weights + static_cast<size_t>(k)];
      const float* in = across.data() + static_cast<size_t>(t.first + k) * w * 4;
      for (size_t i = 0; i < w * 4; ++i) out[i] += in[i] * weight;
    }
  }
}

void ScaledSprites::Turn(int width, int height, float degrees, int& boxWidth, int& boxHeight) {
  const double a = degrees * Pi / 180, c = std::cos(a), s = std::sin(a);
  boxWidth = static_cast<int>(std::ceil(width * std::fabs(c) + height * std::fabs(s))) + 2;
  boxHeight = static_cast<int>(std::ceil(width * std::fabs(s) + height * std::fabs(c))) + 2;
  turned.assign(static_cast<size_t>(boxWidth) * static_cast<size_t>(boxHeight) * 4, 0.0f);
  const float* src = scaled.data();
  auto at = [&](int x, int y) -> const float* {
    static constexpr float none[4] = {0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= width || y >= height) return none;
    return src + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  };
  for (int y = 0; y < boxHeight; ++y) {
    // Screen rows go down, the turn is counterclockwise in a y-up world.
    const double up = boxHeight / 2.0 - (y + 0.5);
    for (int x = 0; x < boxWidth; ++x) {
      const double right = x + 0.5 - boxWidth / 2.0;
      const double lx = right * c + up * s, ly = -right * s + up * c;
      const double u = width / 2.0 + lx - 0.5, v = height / 2.0 - ly - 0.5;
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

bool ScaledSprites::Make(const SpriteCache::Sprite& sprite, const Key& key, float turnDegrees, Entry& entry,
                         bool keepPixels) {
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
  } else {
    Scale(sprite, width, height, mirrorX, mirrorY);
    const float* source = scaled.data();
    if (key.turn != 0) {
      Turn(width, height, turnDegrees, boxWidth, boxHeight);
      source = turned.data();
    }
    packed.resize(static_cast<size_t>(boxWidth) * static_cast<size_t>(boxHeight));
    for (size_t i = 0; i < packed.size(); ++i) packed[i] = Pack(source + i * 4);
  }
  bool opaque = true, empty = true;
  for (uint32_t p : packed) {
    opaque = opaque && (p >> 24) == 0xFF;
    empty = empty && (p >> 24) == 0;
  }
  if (keepPixels) {
    // Premultiplied, inside a transparent border of one pixel.
    const size_t stride = static_cast<size_t>(boxWidth) + 2;
    entry.premultiplied.assign(stride * (static_cast<size_t>(boxHeight) + 2), 0u);
    for (size_t i = 0; i < packed.size(); ++i) {
      const uint32_t p = packed[i], a = p >> 24;
      const uint32_t rb = (((p & 0xFF00FFu) * a + 0x800080u) >> 8) & 0xFF00FFu;
      const uint32_t g = ((((p >> 8) & 0xFFu) * a + 0x80u) >> 8) & 0xFFu;
      const size_t x = i % static_cast<size_t>(boxWidth), y = i / static_cast<size_t>(boxWidth);
      entry.premultiplied[(y + 1) * stride + x + 1] = (a << 24) | rb | (g << 8);
    }
  }
  Release(across);
  Release(scaled);
  Release(turned);

  out.width = boxWidth;
  out.height = boxHeight;
  out.opaque = opaque;
  out.empty = empty;
  out.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, boxWidth, boxHeight);
  if (!out.texture) {
    core::LogError("ScaledSprites.Make():: cannot make a " + std::to_string(boxWidth) + "x" + std::to_string(boxHeight) +
                   " texture: " + SDL_GetError());
    if (packed.capacity() * 4 > KeptScratchBytes) std::vector<uint32_t>().swap(packed);
    return false;
  }
  SDL_UpdateTexture(out.texture, nullptr, packed.data(), boxWidth * 4);
  SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeNearest);
  if (packed.capacity() * 4 > KeptScratchBytes) std::vector<uint32_t>().swap(packed);
  return true;
}

}  // namespace backend
