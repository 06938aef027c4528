#include "backend/sdl/Compositor.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstring>
#include <tuple>

#include "platform/Threads.h"

#include "platform/UsableCores.h"


namespace backend {
namespace {

constexpr double Pi = 3.14159265358979323846;

// x / 255 rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// A premultiplied pixel tinted: colour by the tint's colour and alpha, alpha by its alpha.
struct Factors {
  uint32_t r, g, b, a;
  // The colour factors include the tint's alpha because the pixels are premultiplied. White at
  // alpha 128 gives 128 for all four factors, so opaque white becomes 0x80808080.
  explicit Factors(Tint t) : r(Div255(t.r * t.a)), g(Div255(t.g * t.a)), b(Div255(t.b * t.a)), a(t.a) {}
  uint32_t Apply(uint32_t p) const {
    return (Div255((p >> 24) * a) << 24) | (Div255(((p >> 16) & 255) * r) << 16) |
           (Div255(((p >> 8) & 255) * g) << 8) | Div255((p & 255) * b);
  }
};

// A premultiplied pixel over an opaque frame pixel.
inline uint32_t Over(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t k = 255 - a;
  const uint32_t r = std::min(255u, ((s >> 16) & 255) + Div255(((d >> 16) & 255) * k));
  const uint32_t g = std::min(255u, ((s >> 8) & 255) + Div255(((d >> 8) & 255) * k));
  const uint32_t b = std::min(255u, (s & 255) + Div255((d & 255) * k));
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Four pixels in one vector, or eight 16-bit lanes: the vector extensions of GCC and clang,
// which become SSE2 on x86-64 and SIMD128 in the WebAssembly build (and plain code elsewhere).
// A pixel is worked on split into two 32-bit lanes of two 16-bit halves each, blue and red
// (`p & 0x00FF00FF`) and green and alpha (`(p >> 8) & 0x00FF00FF`), so a 16-bit multiply
// scales two channels of four pixels at once and a product of two channels never spills over.
typedef uint32_t U32x4 __attribute__((vector_size(16)));
typedef uint16_t U16x8 __attribute__((vector_size(16)));
typedef int16_t I16x8 __attribute__((vector_size(16)));
typedef int32_t I32x4 __attribute__((vector_size(16)));
typedef uint64_t U64x2 __attribute__((vector_size(16)));

constexpr uint32_t Lanes = 0x00FF00FFu;

inline U32x4 Splat(uint32_t x) { return U32x4{x, x, x, x}; }
inline U32x4 Load4(const uint32_t* p) {
  U32x4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store4(uint32_t* p, U32x4 v) { std::memcpy(p, &v, sizeof v); }
inline uint64_t Load2(const uint32_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline bool None(U32x4 v) {
  const U64x2 w = (U64x2)v;
  return (w[0] | w[1]) == 0;
}
// Every pixel's alpha is 255.
inline bool AllOpaque(U32x4 v) { return None(~v & Splat(0xFF000000u)); }

// Div255 in each 16-bit lane.
inline U32x4 Div255Lanes(U16x8 x) {
  const U16x8 t = x + 128;
  return (U32x4)((t + (t >> 8)) >> 8);
}
// (a * wa + b * wb) >> 8 in each 16-bit lane; channels of 0..255 with weights adding up to 256.
inline U32x4 Mix(U32x4 a, U32x4 b, U32x4 wa, U32x4 wb) {
  const U16x8 sum = (U16x8)(a) * (U16x8)(wa) +
                    (U16x8)(b) * (U16x8)(wb);
  return (U32x4)(sum >> 8);
}
// Split channels scaled by factors in the same lanes, rounded as Div255.
inline U32x4 Scale(U32x4 channels, U32x4 factors) {
  return Div255Lanes((U16x8)(channels) * (U16x8)(factors));
}
// min(x, 255) in each 16-bit lane (one signed minimum: the lanes hold at most 510).
inline U32x4 Saturate(U32x4 x) {
  const I16x8 v = (I16x8)(x), top{255, 255, 255, 255, 255, 255, 255, 255};
#if defined(__SSE2__) && __has_builtin(__builtin_ia32_pminsw128)
  return (U32x4)__builtin_ia32_pminsw128(v, top);
#else
  return (U32x4)(v < top ? v : top);
#endif
}
// The green and alpha lanes of split pixels: (p >> 8) & Lanes as one 16-bit shift.
inline U32x4 HighLanes(U32x4 p) { return (U32x4)((U16x8)(p) >> 8); }

// Each lane's low half plus its high half times `stride`, both halves signed: a multiply-add of
// 16-bit pairs where the target has one (SSE2, SIMD128), else two 32-bit steps. `weights` is
// RowWeights(stride).
inline U32x4 RowWeights(int32_t stride) { return Splat(1u | static_cast<uint32_t>(static_cast<uint16_t>(stride)) << 16); }
inline I32x4 RowMajor(U32x4 pairs, U32x4 weights, int32_t stride) {
#if defined(__SSE2__) && __has_builtin(__builtin_ia32_pmaddwd128)
  (void)stride;
  typedef short S16x8 __attribute__((vector_size(16)));
  return (I32x4)__builtin_ia32_pmaddwd128((S16x8)pairs, (S16x8)weights);
#elif defined(__wasm_simd128__) && __has_builtin(__builtin_wasm_dot_s_i32x4_i16x8)
  (void)stride;
  return (I32x4)__builtin_wasm_dot_s_i32x4_i16x8((I16x8)pairs, (I16x8)weights);
#else
  (void)weights;
  const I32x4 p = (I32x4)pairs;
  return ((p << 16) >> 16) + (p >> 16) * stride;
#endif
}

// The tint's factors in split lanes: blue and red, green and alpha.
struct SplitFactors {
  U32x4 rb, ag;
  explicit SplitFactors(const Factors& f) : rb(Splat(f.b | f.r << 16)), ag(Splat(f.g | f.a << 16)) {}
};

// Four premultiplied pixels in split lanes over four frame pixels: the same as Over on each.
inline U32x4 OverSplit(U32x4 rb, U32x4 ag, U32x4 d) {
  const U32x4 k = 255 - (ag >> 16), both = k | (k << 16);
  const U32x4 under = Scale(d & Lanes, both), underAg = Scale(HighLanes(d), both);
  return Saturate(rb + under) | (Saturate(ag + underAg) << 8) | Splat(0xFF000000u);
}

// Four premultiplied pixels over four frame pixels, tinted first unless `factors` is null.
inline U32x4 Over4(U32x4 s, U32x4 d, const SplitFactors* factors) {
  U32x4 rb = s & Lanes, ag = (s >> 8) & Lanes;
  if (factors) {
    rb = Scale(rb, factors->rb);
    ag = Scale(ag, factors->ag);
  }
  return OverSplit(rb, ag, d);
}

// A run of premultiplied pixels over the frame.
void BlendRun(const uint32_t* src, uint32_t* dst, int count, Tint tint) {
  int i = 0;
  const bool plain = tint.Plain();
  const Factors f(tint);
  const SplitFactors factors(f);
  for (; i + 4 <= count; i += 4) {
    const U32x4 s = Load4(src + i);
    if (None(s)) continue;
    if (plain && AllOpaque(s)) {
      Store4(dst + i, s);
      continue;
    }
    Store4(dst + i, Over4(s, Load4(dst + i), plain ? nullptr : &factors));
  }
  if (plain) {
    for (; i < count; ++i) dst[i] = Over(src[i], dst[i]);
  } else {
    for (; i < count; ++i)
      if (src[i]) dst[i] = Over(f.Apply(src[i]), dst[i]);
  }
}

// Two channels in each 16-bit half of a word, (a * wa + b * wb) >> 8: one pixel's split lanes.
inline uint32_t Mix1(uint32_t a, uint32_t b, uint32_t wa, uint32_t wb) { return ((a * wa + b * wb) >> 8) & Lanes; }

// Four neighbouring premultiplied pixels (two of `top`, two of `bottom`) mixed by the fractions
// fx, fy in 1/256: down each column first, then across.
inline uint32_t Bilinear(const uint32_t* top, const uint32_t* bottom, uint32_t fx, uint32_t fy) {
  const uint32_t gy = 256 - fy, gx = 256 - fx;
  const uint32_t left = Mix1(top[0] & Lanes, bottom[0] & Lanes, gy, fy);
  const uint32_t right = Mix1(top[1] & Lanes, bottom[1] & Lanes, gy, fy);
  const uint32_t leftAg = Mix1((top[0] >> 8) & Lanes, (bottom[0] >> 8) & Lanes, gy, fy);
  const uint32_t rightAg = Mix1((top[1] >> 8) & Lanes, (bottom[1] >> 8) & Lanes, gy, fy);
  return Mix1(left, right, gx, fx) | (Mix1(leftAg, rightAg, gx, fx) << 8);
}

// std::lround for the values a turn's fixed point takes, without a library call.
inline int64_t Round(double x) {
  int64_t i = static_cast<int64_t>(x);
  const double rest = x - static_cast<double>(i);
  if (rest >= 0.5) ++i;
  else if (rest <= -0.5) --i;
  return i;
}

}  // namespace

// Where a call turning a picture lands: the box around the turned picture (placed as a copy of
// that size would be) and how its rows step through the picture, in fixed point 16.16 (one
// pixel right steps the source by the turn's cosine and sine over the scale).
struct Compositor::TurnBox {
  int w = 0, h = 0, bw = 0, bh = 0, left = 0, top = 0;
  double c = 0, s = 0;
  int32_t du = 0, dv = 0;
  // Only the part with shown pixels (and the one around it that mixes with them) is sampled.
  int cl = 0, ct = 0, cr = 0, cb = 0;
  bool drawn = false;

  explicit TurnBox(const Call& call) {
    const PixelImage& image = call.image;
    const float cx = call.f[0], cy = call.f[1], degrees = call.f[2], scale = call.f[3];
    if (!image.pixels || call.tint.a == 0 || !(scale > 0)) return;
    w = image.width, h = image.height;
    const double a = degrees * Pi / 180;
    c = std::cos(a) / scale, s = std::sin(a) / scale;
    const double sw = static_cast<double>(w) * scale, sh = static_cast<double>(h) * scale;
    bw = static_cast<int>(std::ceil(sw * std::fabs(c * scale) + sh * std::fabs(s * scale))) + 2;
    bh = static_cast<int>(std::ceil(sw * std::fabs(s * scale) + sh * std::fabs(c * scale))) + 2;
    left = static_cast<int>(std::lround(cx - static_cast<float>(bw) / 2));
    top = static_cast<int>(std::lround(cy - static_cast<float>(bh) / 2));
    du = static_cast<int32_t>(Round(c * 65536)), dv = static_cast<int32_t>(Round(s * 65536));
    cl = image.left - 1, ct = image.top - 1, cr = image.right, cb = image.bottom;
    drawn = cl + 1 < cr && ct + 1 < cb;
  }

  /// The run [xs, xe) of the box's row y whose points fall on the sampled part, within the
  /// columns [from, to), and the fixed point u, v of its first.
  void Run(int y, int from, int to, int& xs, int& xe, int32_t& u, int32_t& v) const {
    const double up = bh / 2.0 - (y + 0.5), right = 0.5 - bw / 2.0;
    const double u0 = w / 2.0 + right * c + up * s - 0.5, v0 = h / 2.0 + right * s - up * c - 0.5;
    double lo = 0, hi = bw;
    auto narrow = [&](double start, double step, double low, double high) {
      if (std::fabs(step) < 1e-12) {
        if (start <= low || start >= high) hi = lo;
        return;
      }
      double p = (low - start) / step, q = (high - start) / step;
      if (p > q) std::swap(p, q);
      lo = std::max(lo, std::floor(p));
      hi = std::min(hi, std::ceil(q) + 1);
    };
    narrow(u0, c, cl, cr);
    narrow(v0, s, ct, cb);
    xs = static_cast<int>(std::clamp(lo, static_cast<double>(from), static_cast<double>(to)));
    xe = static_cast<int>(std::clamp(hi, static_cast<double>(xs), static_cast<double>(to)));
    const int32_t u0f = static_cast<int32_t>(Round(u0 * 65536)), v0f = static_cast<int32_t>(Round(v0 * 65536));
    const int32_t lowU = cl << 16, lowV = ct << 16, limitU = cr << 16, limitV = cb << 16;
    auto inside = [&](int32_t pu, int32_t pv) { return pu > lowU && pv > lowV && pu < limitU && pv < limitV; };
    while (xs < xe && !inside(u0f + xs * du, v0f + xs * dv)) ++xs;
    while (xe > xs && !inside(u0f + (xe - 1) * du, v0f + (xe - 1) * dv)) --xe;
    u = u0f + xs * du, v = v0f + xs * dv;
  }
};

// A picture turned once for the calls of a frame that turn it alike: per row of its box the
// run of turned pixels, made when a call first needs it.
struct Compositor::TurnedCopy {
  enum : uint8_t { Empty, Making, Ready };
  struct Row {
    int xs = 0, xe = 0;
    int32_t u = 0, v = 0;
    size_t at = 0;
  };
  std::vector<Row> rows;  // `at`: where the row's pixels begin in the frame's turnedPixels
  std::unique_ptr<std::atomic<uint8_t>[]> states;
};

void PixelStore::Set(const uint32_t* argb, int w, int h, int rowPixels) {
  // Zero or a negative value means the rows lie directly after one another.
  if (rowPixels <= 0) rowPixels = w;
  width = w;
  height = h;
  // One clear pixel is kept on every side, so that RunTurned can read the neighbours of an edge
  // pixel, and edges mix into transparency.
  const size_t stride = static_cast<size_t>(w) + 2;
  pixels.assign(stride * (static_cast<size_t>(h) + 2), 0u);
  spans.assign(static_cast<size_t>(h), 0u);
  opaque = w > 0 && h > 0;
  empty = true;
  // The bounds start inverted, so the first shown pixel sets them through min and max.
  left = w;
  top = h;
  right = bottom = 0;
  for (int y = 0; y < h; ++y) {
    uint32_t* out = pixels.data() + (static_cast<size_t>(y) + 1) * stride + 1;
    const uint32_t* in = argb + static_cast<size_t>(y) * static_cast<size_t>(rowPixels);
    int first = w, end = 0;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = in[x], a = p >> 24;
      if (a != 255) opaque = false;
      // A clear pixel stays 0 whatever colour it carried, which lets the drawing code test the
      // whole pixel against 0.
      if (a == 0) continue;
      const uint32_t rb = (((p & 0xFF00FFu) * a + 0x800080u) >> 8) & 0xFF00FFu;
      const uint32_t g = ((((p >> 8) & 0xFFu) * a + 0x80u) >> 8) & 0xFFu;
      // An opaque pixel is taken unchanged, because the rounding above would turn a channel of 255
      // into 254.
      out[x] = a == 255 ? p : (a << 24) | rb | (g << 8);
      first = std::min(first, x);
      end = x + 1;
    }
    if (end > 0) {
      // The shown columns of the row, first in the low half and end in the high half: columns 3 to
      // 9 are stored as 3 | 10 << 16. Both need to fit in 16 bits. A blank row keeps 0, an empty
      // run.
      spans[static_cast<size_t>(y)] = static_cast<uint32_t>(first) | (static_cast<uint32_t>(end) << 16);
      empty = false;
      left = std::min(left, first);
      right = std::max(right, end);
      top = std::min(top, y);
      bottom = y + 1;
    }
  }
  if (empty) left = top = 0;
}

PixelImage PixelStore::Image() const {
  PixelImage image;
  if (pixels.empty()) return image;
  image.stride = width + 2;
  // Points past the border at the first real pixel. The view owns nothing, and the next Set makes
  // it stale.
  image.pixels = pixels.data() + image.stride + 1;
  image.spans = spans.data();
  image.width = width;
  image.height = height;
  image.left = left;
  image.top = top;
  image.right = right;
  image.bottom = bottom;
  image.opaque = opaque;
  return image;
}

// The threads that share the frame's strips of rows with the calling thread: each takes the
// next strip not yet taken until none is left, so the busy middle of the screen is shared too.
struct Compositor::Workers {
#if ORVALITH_THREADS
  std::vector<platform::Thread> threads;
#else
  std::vector<int> threads;  // none: without threads the calling thread draws every row
#endif
  platform::Mutex lock;
  platform::Condition wake, done;
  // Counts the frames handed to the threads. Each thread compares it with the last one it saw, so
  // a stray wake-up does not draw a frame twice.
  uint64_t round = 0;
  // Threads that have not finished the current round; the calling thread is not counted.
  int pending = 0;
  bool stop = false;
  std::atomic<int> next{0};
  int strips = 0;
};

Compositor::Compositor() : usableCores(platform::UsableCores()) {
  calls.reserve(1024);
  turnOrder.reserve(1024);
  turnedCopies.reserve(64);
}

Compositor::~Compositor() {
  if (!workers) return;
  {
    platform::Lock hold(workers->lock);
    workers->stop = true;
  }
  workers->wake.notify_all();
#if ORVALITH_THREADS
  for (platform::Thread& t : workers->threads) t.join();
#endif
}

void Compositor::Begin(int w, int h) {
  width = std::max(0, w);
  height = std::max(0, h);
  // Nothing is cleared: at an unchanged size the previous frame's pixels remain until recorded
  // calls cover them.
  frame.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  calls.clear();
  // Needs the new width and height, to which SetClip clamps.
  SetClip(0, 0, width, height);
}

void Compositor::SetClip(int x, int y, int w, int h) {
  clip.x0 = std::clamp(x, 0, width);
  clip.y0 = std::clamp(y, 0, height);
  // Held between x0 and the frame's edge, so a clip can be empty but not inverted. In a frame 100
  // wide, x = -10 with w = 30 gives columns 0 to 20, the end not included.
  clip.x1 = std::clamp(x + std::max(0, w), clip.x0, width);
  clip.y1 = std::clamp(y + std::max(0, h), clip.y0, height);
}

Compositor::Call* Compositor::Record(Call::Kind kind, Tint tint) {
  // Null means that nothing could show, and the callers then record nothing.
  if (tint.a == 0 || clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return nullptr;
  // The pointer returned is good until the next call is recorded, which may move the list.
  Call& c = calls.emplace_back();
  c.kind = kind;
  c.clip = clip;
  c.tint = tint;
  return &c;
}

void Compositor::Fill(int x, int y, int w, int h, Tint color) {
  if (Call* c = Record(Call::Kind::Fill, color)) c->i[0] = x, c->i[1] = y, c->i[2] = w, c->i[3] = h;
}

void Compositor::Copy(const PixelImage& image, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, Tint tint) {
  // A picture without pixels records nothing. Otherwise the view is copied into the call, but not
  // the pixels behind it.
  Call* c = image.pixels ? Record(Call::Kind::Copy, tint) : nullptr;
  if (!c) return;
  c->image = image;
  const int values[8] = {sx, sy, sw, sh, dx, dy, dw, dh};
  std::copy(values, values + 8, c->i);
}

void Compositor::Turned(const PixelImage& image, float cx, float cy, float degrees, Tint tint, float scale) {
  Call* c = image.pixels ? Record(Call::Kind::Turned, tint) : nullptr;
  if (!c) return;
  c->image = image;
  c->f[0] = cx, c->f[1] = cy, c->f[2] = degrees, c->f[3] = scale;
}

void Compositor::Polygon(const Point* points, int count, const PixelImage* image, const float map[6], Tint color) {
  // A polygon with fewer than 3 or more than 8 corners is dropped whole.
  Call* rec = count >= 3 && count <= 8 ? Record(Call::Kind::Polygon, color) : nullptr;
  if (!rec) return;
  Call& c = *rec;
  // Without a usable picture the polygon is drawn in the flat colour.
  c.textured = image && image->pixels;
  if (c.textured) c.image = *image;
  c.count = count;
  std::copy(points, points + count, c.points);
  // Copied for flat polygons as well, so map must point at six values even when there is no image.
  std::copy(map, map + 6, c.map);
}

bool Compositor::Covers(const Call& c, Area band) const {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (c.kind == Call::Kind::Fill) {
    if (c.tint.a != 255) return false;
    x0 = c.i[0], y0 = c.i[1], x1 = c.i[0] + c.i[2], y1 = c.i[1] + c.i[3];
  } else if (c.kind == Call::Kind::Copy) {
    // An opaque picture copied as it is: every pixel of its rectangle replaces the frame's.
    const int sx = c.i[0], sy = c.i[1], sw = c.i[2], sh = c.i[3], dw = c.i[6], dh = c.i[7];
    if (!c.image.pixels || !c.image.opaque || !c.tint.Plain() || dw != sw || dh != sh || sx < 0 || sy < 0 ||
        sx + sw > c.image.width || sy + sh > c.image.height)
      return false;
    x0 = c.i[4], y0 = c.i[5], x1 = c.i[4] + sw, y1 = c.i[5] + sh;
  } else {
    return false;
  }
  return std::max(x0, c.clip.x0) <= band.x0 && std::max(y0, c.clip.y0) <= band.y0 &&
         std::min(x1, c.clip.x1) >= band.x1 && std::min(y1, c.clip.y1) >= band.y1;
}

bool Compositor::TurnedCovers(const Call& c, int y0, int y1, int& x0, int& x1) const {
  const PixelImage& image = c.image;
  const float scale = c.f[3];
  if (c.kind != Call::Kind::Turned || !image.pixels || !image.opaque || !c.tint.Plain() || !(scale > 0) ||
      c.clip.y0 > y0 || c.clip.y1 < y1 || image.width < 2 || image.height < 2)
    return false;
  // The same box and source points as RunTurned; a pixel is its own where its four neighbours
  // are all inside the picture, and the points of the fixed point lie within 1/64 pixel of these.
  const int w = image.width, h = image.height;
  const double a = c.f[2] * Pi / 180, cs = std::cos(a) / scale, sn = std::sin(a) / scale;
  const double sw = static_cast<double>(w) * scale, sh = static_cast<double>(h) * scale;
  const int bw = static_cast<int>(std::ceil(sw * std::fabs(cs * scale) + sh * std::fabs(sn * scale))) + 2;
  const int bh = static_cast<int>(std::ceil(sw * std::fabs(sn * scale) + sh * std::fabs(cs * scale))) + 2;
  const int left = static_cast<int>(std::lround(c.f[0] - static_cast<float>(bw) / 2));
  const int top = static_cast<int>(std::lround(c.f[1] - static_cast<float>(bh) / 2));
  if (bw > 4096 || y0 < top || y1 > top + bh) return false;
  constexpr double Margin = 1.0 / 64;
  double lo = std::max(0, c.clip.x0 - left), hi = std::min(bw, c.clip.x1 - left) - 1;
  auto keep = [&](double start, double step, double high) {
    if (std::fabs(step) < 1e-9) {
      if (start < Margin || start > high - Margin) hi = lo - 1;
      return;
    }
    double p = (Margin - start) / step, q = (high - Margin - start) / step;
    if (p > q) std::swap(p, q);
    lo = std::max(lo, std::ceil(p));
    hi = std::min(hi, std::floor(q));
  };
  // A convex part of the plane: covered on both of the band's outer rows, covered between.
  for (const int y : {y0 - top, y1 - 1 - top}) {
    const double up = bh / 2.0 - (y + 0.5), right = 0.5 - bw / 2.0;
    keep(w / 2.0 + right * cs + up * sn - 0.5, cs, w - 1);
    keep(h / 2.0 + right * sn - up * cs - 0.5, sn, h - 1);
  }
  if (lo > hi) return false;
  x0 = left + static_cast<int>(lo);
  x1 = left + static_cast<int>(hi) + 1;
  return true;
}

void Compositor::DrawBand(int y0, int y1) {
  // What an opaque call covering the whole band hides is not drawn (the backdrop of a screen
  // hides the frame's clearing), and what the last opaque picture turned covers of the band is
  // left out of the calls before it (a backdrop turned as the field shakes covers all but the
  // edges).
  size_t first = calls.size(), hider = calls.size();
  int hiddenFrom = 0, hiddenTo = 0;
  for (; first > 0; --first) {
    const Call& c = calls[first - 1];
    if (Covers(c, Area{0, y0, width, y1})) break;
    int from = 0, to = 0;
    if (hider == calls.size() && TurnedCovers(c, y0, y1, from, to)) {
      if (from <= 0 && to >= width) break;
      hider = first - 1;
      hiddenFrom = from;
      hiddenTo = to;
    }
  }
  if (first > 0) --first;
  for (size_t index = first; index < calls.size(); ++index) {
    const Call& c = calls[index];
    const Area area{c.clip.x0, std::max(c.clip.y0, y0), c.clip.x1, std::min(c.clip.y1, y1)};
    if (area.y0 >= area.y1) continue;
    if (index < hider && c.kind != Call::Kind::Turned) {
      // The parts on either side of the hidden columns: each pixel of these calls stands alone.
      const Area sides[2] = {{area.x0, area.y0, std::min(area.x1, hiddenFrom), area.y1},
                             {std::max(area.x0, hiddenTo), area.y0, area.x1, area.y1}};
      for (const Area& side : sides) {
        if (side.x0 >= side.x1) continue;
        if (c.kind == Call::Kind::Fill) RunFill(c, side);
        else if (c.kind == Call::Kind::Copy) RunCopy(c, side);
        else RunPolygon(c, side);
      }
      continue;
    }
    switch (c.kind) {
      case Call::Kind::Fill: RunFill(c, area); break;
      case Call::Kind::Copy: RunCopy(c, area); break;
      case Call::Kind::Turned:
        if (index < hider) RunTurned(c, area, hiddenFrom, hiddenTo);
        else RunTurned(c, area);
        break;
      case Call::Kind::Polygon: RunPolygon(c, area); break;
    }
  }
}

void Compositor::Finish() {
  // Small frames (and machines with one core, and builds without threads) are drawn by the
  // calling thread alone.
  constexpr int StripRows = 32;
  // The cores this process may use, and one where the build has no threads.
  const int cores = std::min(usableCores, platform::HardwareThreads());
  const int threads = std::clamp(std::min(cores, height / (2 * StripRows)), 1, mostThreads);
  PrepareTurns();
  if (threads <= 1 || (workers && static_cast<int>(workers->threads.size()) + 1 > threads)) {
    // Under an opaque picture turned, in strips all the same, so that what it covers of a strip
    // hides what is under it there.
    if (!turnedCover) DrawBand(0, height);
    else
      for (int y = 0; y < height; y += StripRows) DrawBand(y, std::min(height, y + StripRows));
    calls.clear();
    return;
  }
  if (!workers) {
    workers = std::make_unique<Workers>();
#if ORVALITH_THREADS
    for (int i = 1; i < threads; ++i)
      workers->threads.emplace_back([this] {
        uint64_t seen = 0;
        for (;;) {
          {
            platform::Lock hold(workers->lock);
            workers->wake.wait(hold, [&] { return workers->stop || workers->round != seen; });
            if (workers->stop) return;
            seen = workers->round;
          }
          DrawStrips();
          platform::Lock hold(workers->lock);
          if (--workers->pending == 0) workers->done.notify_one();
        }
      });
#endif
  }
  {
    platform::Lock hold(workers->lock);
    workers->strips = (height + StripRows - 1) / StripRows;
    workers->next = 0;
    workers->pending = static_cast<int>(workers->threads.size());
    ++workers->round;
  }
  workers->wake.notify_all();
  DrawStrips();
  platform::Lock hold(workers->lock);
  workers->done.wait(hold, [&] { return workers->pending == 0; });
  calls.clear();
}

void Compositor::DrawStrips() {
  // Has to equal the value in Finish, which counts the strips; a smaller one here would leave the
  // bottom rows undrawn.
  constexpr int StripRows = 32;
  // The atomic increment gives each strip to one thread. Every thread ends by drawing a number
  // past the last strip.
  for (int strip = workers->next++; strip < workers->strips; strip = workers->next++)
    DrawBand(strip * StripRows, std::min(height, (strip + 1) * StripRows));
}

void Compositor::RunFill(const Call& call, Area area) {
  const int x = call.i[0], y = call.i[1], w = call.i[2], h = call.i[3];
  const Tint color = call.tint;
  const int x0 = std::max(x, area.x0), y0 = std::max(y, area.y0);
  const int x1 = std::min(x + w, area.x1), y1 = std::min(y + h, area.y1);
  if (x0 >= x1 || y0 >= y1 || color.a == 0) return;
  const uint32_t a = color.a;
  const uint32_t premultiplied = (a << 24) | (Div255(color.r * a) << 16) | (Div255(color.g * a) << 8) | Div255(color.b * a);
  for (int yy = y0; yy < y1; ++yy) {
    uint32_t* row = frame.data() + static_cast<size_t>(yy) * static_cast<size_t>(width);
    if (a == 255) {
      std::fill(row + x0, row + x1, premultiplied);
      continue;
    }
    int xx = x0;
    for (; xx + 4 <= x1; xx += 4) Store4(row + xx, Over4(Splat(premultiplied), Load4(row + xx), nullptr));
    for (; xx < x1; ++xx) row[xx] = Over(premultiplied, row[xx]);
  }
}

void Compositor::RunCopy(const Call& call, Area area) {
  const PixelImage& image = call.image;
  int sx = call.i[0], sy = call.i[1], sw = call.i[2], sh = call.i[3];
  const int dx = call.i[4], dy = call.i[5], dw = call.i[6], dh = call.i[7];
  const Tint tint = call.tint;
  if (!image.pixels || tint.a == 0 || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  sx = std::clamp(sx, 0, image.width);
  sy = std::clamp(sy, 0, image.height);
  // Trims the source to the picture but leaves the destination size alone, so a trimmed copy
  // counts as stretched below.
  sw = std::min(sw, image.width - sx);
  sh = std::min(sh, image.height - sy);
  if (sw <= 0 || sh <= 0) return;
  const int x0 = std::max(dx, area.x0), y0 = std::max(dy, area.y0);
  const int x1 = std::min(dx + dw, area.x1), y1 = std::min(dy + dh, area.y1);
  if (x0 >= x1 || y0 >= y1) return;
  const bool stretched = dw != sw || dh != sh;
  // With no transparency and no tint, unstretched rows can be copied as they are.
  const bool copyOnly = image.opaque && tint.Plain();
  for (int y = y0; y < y1; ++y) {
    // Nearest source row (and, stretched, column) for the destination pixel's centre.
    const int row = sy + (stretched ? static_cast<int>((static_cast<int64_t>(y - dy) * sh * 2 + sh) / (2 * dh)) : y - dy);
    const uint32_t* src = image.pixels + static_cast<std::ptrdiff_t>(row) * image.stride;
    uint32_t* dst = frame.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    if (!stretched) {
      // Only the shown part of the row.
      const uint32_t span = image.spans[row];
      // The span counts source columns and is moved to the screen by dx - sx: with sx = 10 and dx
      // = 100, columns 12 to 20 land on 102 to 110. A blank row ends at or before dx and is
      // skipped.
      const int first = std::max({x0, dx + static_cast<int>(span & 0xFFFF) - sx, dx});
      const int end = std::min({x1, dx + static_cast<int>(span >> 16) - sx, dx + sw});
      if (first >= end) continue;
      if (copyOnly) std::memcpy(dst + first, src + sx + (first - dx), static_cast<size_t>(end - first) * 4);
      else BlendRun(src + sx + (first - dx), dst + first, end - first, tint);
      continue;
    }
    const Factors f(tint);
    for (int x = x0; x < x1; ++x) {
      // Works on doubled values to hit the pixel's centre: 2 columns spread over 4 give 0, 0, 1,
      // 1. The 64-bit product keeps large sizes from overflowing.
      const int column = sx + static_cast<int>((static_cast<int64_t>(x - dx) * sw * 2 + sw) / (2 * dw));
      const uint32_t p = src[column];
      if (!p) continue;
      dst[x] = Over(tint.Plain() ? p : f.Apply(p), dst[x]);
    }
  }
}

void Compositor::RunTurned(const Call& call, Area area, int hiddenFrom, int hiddenTo) {
  const PixelImage& image = call.image;
  const Tint tint = call.tint;
  const TurnBox box(call);
  if (!box.drawn) return;
  const int bw = box.bw, bh = box.bh, left = box.left, top = box.top;
  const int rowFrom = std::max(0, area.y0 - top), rowTo = std::min(bh, area.y1 - top);
  const int columnFrom = std::max(0, area.x0 - left), columnTo = std::min(bw, area.x1 - left);
  if (rowFrom >= rowTo || columnFrom >= columnTo) return;

  // The border of the source holds the neighbours of every point inside the run.
  const uint32_t* src = image.pixels - image.stride - 1;
  const std::ptrdiff_t stride = image.stride;
  const int32_t rowStep = image.stride;  // a picture's offsets fit 32 bits
  // Rows and columns fit 16 bits in all but giant pictures.
  const bool paired = image.stride < 32767 && image.height < 32767;
  const int32_t du = box.du, dv = box.dv;
  const bool plain = tint.Plain();
  const Factors f(tint);
  const SplitFactors factors(f);
  // The fixed-point steps of the four pixels of a group from its first.
  const U32x4 stepsU{0, static_cast<uint32_t>(du), static_cast<uint32_t>(2 * du), static_cast<uint32_t>(3 * du)};
  const U32x4 stepsV{0, static_cast<uint32_t>(dv), static_cast<uint32_t>(2 * dv), static_cast<uint32_t>(3 * dv)};
  const int hidden0 = hiddenFrom - left, hidden1 = hiddenTo - left;
  const struct {
    const uint32_t* src;
    std::ptrdiff_t stride;
    int32_t rowStep, du, dv, hidden0, hidden1;
    bool paired, plain;
    U32x4 weights, stepsU, stepsV;
    SplitFactors factors;
    Factors f;
  } sampling{src, stride, rowStep, du, dv, hidden0, hidden1, paired, plain, RowWeights(rowStep), stepsU, stepsV, factors, f};
  // The run [xs, xe) of a row, its first point u, v, blended over `out` (the frame from the
  // box's left); and unless `kept` is null the turned pixels themselves written there too (none
  // where nothing shows), which blended over the frame make the same pixels.
  auto sample = [sampling](int xs, int xe, int32_t u, int32_t v, uint32_t* out, uint32_t* kept) {
    // Its own copy of what it reads, kept in registers: the stores it makes could alias a
    // closure's members.
    const auto [src, stride, rowStep, du, dv, hidden0, hidden1, paired, plain, weights, stepsU, stepsV, factors, f] =
        sampling;
    int x = xs;
    // The groups wholly inside the hidden columns (in the box's columns) are stepped over, the
    // others kept where they fall without them.
    int skipFrom = -1, skipTo = -1;
    if (hidden0 < hidden1) {
      const int groupsEnd = xs + (xe - xs) / 4 * 4;
      skipFrom = xs + std::max(0, (hidden0 - xs + 3) / 4) * 4;
      skipTo = std::min(groupsEnd, skipFrom + std::max(0, (hidden1 - skipFrom) / 4) * 4);
      if (skipTo <= skipFrom) skipFrom = -1;
    }
    // Four pixels at a time: each one's four neighbours gathered as two pairs, mixed across
    // each row first, then down, in split lanes, and blended together.
    for (; x + 4 <= xe; x += 4, u += 4 * du, v += 4 * dv) {
      if (x == skipFrom) {
        const int skipped = skipTo - x - 4;
        x += skipped;
        u += skipped * du;
        v += skipped * dv;
        continue;
      }
      const U32x4 us = Splat(static_cast<uint32_t>(u)) + stepsU, vs = Splat(static_cast<uint32_t>(v)) + stepsV;
      // Each pixel's top-left neighbour (floor) in the bordered source: the whole parts of u
      // and v paired in one lane, then row * stride + column, moved past the border (never
      // negative, so no widening of a sign).
      const U32x4 offsets = (U32x4)(paired ? RowMajor((vs & 0xFFFF0000u) | (us >> 16), weights, rowStep)
                                           : ((I32x4)vs >> 16) * rowStep + ((I32x4)us >> 16)) +
                            static_cast<uint32_t>(rowStep + 1);
      const uint32_t* at[4] = {src + offsets[0], src + offsets[1], src + offsets[2], src + offsets[3]};
      const U64x2 top01{Load2(at[0]), Load2(at[1])}, top23{Load2(at[2]), Load2(at[3])};
      const U64x2 bottom01{Load2(at[0] + stride), Load2(at[1] + stride)};
      const U64x2 bottom23{Load2(at[2] + stride), Load2(at[3] + stride)};
      uint32_t* to = out + x;
      if (None((U32x4)(top01 | top23 | bottom01 | bottom23))) {
        if (kept) Store4(kept + x, Splat(0));
        continue;
      }
      const bool opaque = AllOpaque((U32x4)(top01 & top23 & bottom01 & bottom23));
      const U32x4 n00 = __builtin_shufflevector((U32x4)top01, (U32x4)top23, 0, 2, 4, 6);
      const U32x4 n10 = __builtin_shufflevector((U32x4)top01, (U32x4)top23, 1, 3, 5, 7);
      const U32x4 n01 = __builtin_shufflevector((U32x4)bottom01, (U32x4)bottom23, 0, 2, 4, 6);
      const U32x4 n11 = __builtin_shufflevector((U32x4)bottom01, (U32x4)bottom23, 1, 3, 5, 7);
      // The fractions, 0..255, in both halves of each pixel's lane, and their complements.
      const U32x4 fx = (us >> 8) & 0xFF, fy = (vs >> 8) & 0xFF;
      const U32x4 wx = fx | (fx << 16), wy = fy | (fy << 16);
      const U32x4 gx = Splat(0x01000100u) - wx, gy = Splat(0x01000100u) - wy;
      U32x4 rb = Mix(Mix(n00 & Lanes, n10 & Lanes, gx, wx), Mix(n01 & Lanes, n11 & Lanes, gx, wx), gy, wy);
      U32x4 ag = Mix(Mix(HighLanes(n00), HighLanes(n10), gx, wx), Mix(HighLanes(n01), HighLanes(n11), gx, wx), gy, wy);
      if (plain && opaque) {
        // Inside an opaque part the mix is opaque too and covers the frame.
        Store4(to, rb | (ag << 8));
        if (kept) Store4(kept + x, rb | (ag << 8));
        continue;
      }
      if (!plain) {
        rb = Scale(rb, factors.rb);
        ag = Scale(ag, factors.ag);
      }
      if (kept) Store4(kept + x, rb | (ag << 8));
      Store4(to, OverSplit(rb, ag, Load4(to)));
    }
    for (; x < xe; ++x, u += du, v += dv) {
      if (x >= hidden0 && x < hidden1) continue;
      const int x0 = (u >> 16) + 1, y0 = (v >> 16) + 1;  // floor, moved into the bordered source
      const uint32_t* row0 = src + y0 * stride + x0;
      const uint32_t* row1 = row0 + stride;
      uint32_t mixed = 0;
      if (row0[0] | row0[1] | row1[0] | row1[1]) {
        const uint32_t fx = static_cast<uint32_t>(u >> 8) & 0xFF, fy = static_cast<uint32_t>(v >> 8) & 0xFF;
        mixed = Bilinear(row0, row1, fx, fy);
        if ((mixed >> 24) == 0) mixed = 0;
        else if (!plain) mixed = f.Apply(mixed);
      }
      if (kept) kept[x] = mixed;
      if (mixed) out[x] = Over(mixed, out[x]);
    }
  };
  // A picture turned alike by several calls of the frame is turned once, row by row as the
  // first call that needs a row draws it (a row another thread is making is drawn as it would
  // be without), and blended where each other call places it.
  TurnedCopy* copy = call.copy >= 0 && hidden0 >= hidden1 ? turnedCopies[static_cast<size_t>(call.copy)].get() : nullptr;
  for (int y = rowFrom; y < rowTo; ++y) {
    uint32_t* out = frame.data() + static_cast<size_t>(top + y) * static_cast<size_t>(width) + left;
    if (copy) {
      std::atomic<uint8_t>& state = copy->states[static_cast<size_t>(y)];
      const TurnedCopy::Row& row = copy->rows[static_cast<size_t>(y)];
      uint32_t* kept = turnedPixels.data() + row.at;
      uint8_t empty = TurnedCopy::Empty;
      if (state.load(std::memory_order_acquire) == TurnedCopy::Ready) {
        BlendRun(kept, out + row.xs, row.xe - row.xs, Tint{});
        continue;
      }
      if (state.compare_exchange_strong(empty, TurnedCopy::Making, std::memory_order_acquire)) {
        sample(row.xs, row.xe, row.u, row.v, out, kept - row.xs);
        state.store(TurnedCopy::Ready, std::memory_order_release);
        continue;
      }
    }
    int xs = 0, xe = 0;
    int32_t u = 0, v = 0;
    box.Run(y, columnFrom, columnTo, xs, xe, u, v);
    sample(xs, xe, u, v, out, nullptr);
  }
}

void Compositor::PrepareTurns() {
  turnedUsed = 0;
  // The calls turning the same picture alike (angle, size, tint) whose box the clip leaves
  // whole across (so each row's run is that of the whole box), sorted together.
  turnOrder.clear();
  turnedCover = false;
  for (size_t i = 0; i < calls.size(); ++i) {
    Call& c = calls[i];
    c.copy = -1;
    if (c.kind != Call::Kind::Turned) continue;
    turnedCover = turnedCover || (c.image.opaque && c.tint.Plain());
    const TurnBox box(c);
    if (box.drawn && c.clip.x0 <= box.left && c.clip.x1 >= box.left + box.bw)
      turnOrder.push_back(static_cast<uint32_t>(i));
  }
  auto key = [&](uint32_t i) {
    const Call& c = calls[i];
    uint32_t degrees = 0, scale = 0;
    std::memcpy(&degrees, &c.f[2], 4);
    std::memcpy(&scale, &c.f[3], 4);
    const uint32_t tint = c.tint.r | c.tint.g << 8 | c.tint.b << 16 | static_cast<uint32_t>(c.tint.a) << 24;
    return std::make_tuple(c.image.pixels, degrees, scale, tint);
  };
  std::sort(turnOrder.begin(), turnOrder.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b) || (key(a) == key(b) && a < b); });
  // At most this many pixels kept in all (as many as two frames).
  const size_t budget = static_cast<size_t>(width) * static_cast<size_t>(height) * 2;
  size_t kept = 0;
  for (size_t from = 0, to = 0; from < turnOrder.size(); from = to) {
    to = from + 1;
    while (to < turnOrder.size() && key(turnOrder[to]) == key(turnOrder[from])) ++to;
    if (to - from < 2) continue;
    const Call& first = calls[turnOrder[from]];
    const TurnBox box(first);
    if (turnedUsed == turnedCopies.size()) turnedCopies.push_back(std::make_unique<TurnedCopy>());
    TurnedCopy& copy = *turnedCopies[turnedUsed];
    const size_t rows = static_cast<size_t>(box.bh);
    if (copy.rows.size() < rows) {
      // Grown by half again at least, so that the copies soon have room for any frame's.
      const size_t room = std::max(rows, copy.rows.size() * 3 / 2);
      copy.rows.resize(room);
      copy.states = std::make_unique<std::atomic<uint8_t>[]>(room);
    }
    size_t at = kept;
    for (int y = 0; y < box.bh; ++y) {
      TurnedCopy::Row& row = copy.rows[static_cast<size_t>(y)];
      box.Run(y, 0, box.bw, row.xs, row.xe, row.u, row.v);
      row.at = at;
      at += static_cast<size_t>(row.xe - row.xs);
      copy.states[static_cast<size_t>(y)].store(TurnedCopy::Empty, std::memory_order_relaxed);
    }
    if (at > budget) continue;
    kept = at;
    for (size_t k = from; k < to; ++k) calls[turnOrder[k]].copy = static_cast<int>(turnedUsed);
    ++turnedUsed;
  }
  if (turnedPixels.size() < kept) {
    turnedPixels.reserve(budget);
    turnedPixels.resize(kept);
  }
}

void Compositor::RunPolygon(const Call& call, Area area) {
  const Point* points = call.points;
  const int count = call.count;
  const PixelImage* image = call.textured ? &call.image : nullptr;
  const float* map = call.map;
  const Tint color = call.tint;
  if (count < 3 || color.a == 0) return;
  float minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  // A row belongs to the polygon when its centre is at or below minY and above maxY on the screen:
  // 2.3 to 5.5 gives rows 2, 3 and 4. Polygons that meet at such an edge therefore neither overlap
  // nor leave a gap.
  const int y0 = std::max(area.y0, static_cast<int>(std::ceil(minY - 0.5f)));
  const int y1 = std::min(area.y1, static_cast<int>(std::ceil(maxY - 0.5f)));
  const Factors f(color);
  const uint32_t a = color.a;
  const uint32_t flat = (a << 24) | (Div255(color.r * a) << 16) | (Div255(color.g * a) << 8) | Div255(color.b * a);
  for (int y = y0; y < y1; ++y) {
    // Where the row of pixel centres crosses the edges: a convex polygon covers one run.
    const float yc = static_cast<float>(y) + 0.5f;
    // Inverted at the start, so a row that crosses no edge has left > right and is skipped.
    float left = 1e30f, right = -1e30f;
    for (int i = 0; i < count; ++i) {
      const Point p = points[i], q = points[(i + 1) % count];
      // An edge includes its upper end but not its lower one, so a corner on the row's centre is
      // not missed. Level edges match neither test, which keeps the division below from dividing
      // by zero.
      if ((p.y <= yc && yc < q.y) || (q.y <= yc && yc < p.y)) {
        const float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    if (left > right) continue;
    // Columns follow the same centre rule as the rows.
    const int x0 = std::max(area.x0, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(area.x1, static_cast<int>(std::ceil(right - 0.5f)));
    uint32_t* out = frame.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = x0; x < x1; ++x) {
      uint32_t p = flat;
      if (image && image->pixels) {
        const float xc = static_cast<float>(x) + 0.5f;
        // The map leads from the screen pixel's centre to the source; clamping keeps a point that
        // rounds past the edge on the picture's outermost pixels.
        const int u = std::clamp(static_cast<int>(std::floor(map[0] * xc + map[1] * yc + map[2])), 0, image->width - 1);
        const int v = std::clamp(static_cast<int>(std::floor(map[3] * xc + map[4] * yc + map[5])), 0, image->height - 1);
        p = image->pixels[static_cast<std::ptrdiff_t>(v) * image->stride + u];
        if (!p) continue;
        p = f.Apply(p);
      }
      out[x] = Over(p, out[x]);
    }
  }
}

}  // namespace backend
