#pragma once
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace backend {

/// Pixels ready to be drawn by the Compositor: premultiplied ARGB8888, rows `stride` apart,
/// inside a transparent border of one pixel (a turn reads the neighbours of any point without
/// a test), with the part of each row that is not transparent.
struct PixelImage {
  const uint32_t* pixels = nullptr;  // the first pixel inside the border
  const uint32_t* spans = nullptr;   // per row: first shown pixel | (one past the last) << 16
  int width = 0, height = 0, stride = 0;
  // The smallest rectangle holding every shown pixel: columns [left, right), rows [top, bottom).
  int left = 0, top = 0, right = 0, bottom = 0;
  bool opaque = false;  // no pixel lets anything through
};

/// Keeps the pixels a PixelImage points at: the picture's `width` x `height` straight-alpha
/// ARGB8888 pixels are premultiplied into a bordered buffer and their row spans found.
class PixelStore {
 public:
  /// `rowPixels` is the distance between the rows of `argb` (0: `width`).
  void Set(const uint32_t* argb, int width, int height, int rowPixels = 0);
  PixelImage Image() const;
  size_t Bytes() const { return pixels.capacity() * 4 + spans.capacity() * 4; }
  bool Opaque() const { return opaque; }
  bool Empty() const { return empty; }

 private:
  std::vector<uint32_t> pixels, spans;
  int width = 0, height = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool opaque = false, empty = true;
};

/// How a picture is tinted as it is drawn: colour and alpha multipliers, 0 ... 255.
struct Tint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool Plain() const { return (r & g & b & a) == 255; }
};

/// Draws a frame in memory for renderers that draw in software: fills, pictures copied,
/// stretched or turned as they are blended in, and convex polygons, all clipped to one
/// rectangle and blended as premultiplied colour over the frame, four pixels at a time (the
/// compilers' vector extensions: SSE2 on x86-64, SIMD128 in the browser, one arithmetic for
/// both). The drawing calls of a frame are recorded, then Finish draws them, the frame's rows
/// shared out between a few threads (each draws every call into its own band
/// of rows, so the result is the same as one thread's; a build without threads draws them all
/// on the calling thread); in a band, what an opaque call covering all of it hides is skipped.
/// Once warm, a frame allocates nothing; the pictures drawn must stay put until Finish.
class Compositor {
 public:
  struct Point {
    float x, y;
  };

  Compositor();
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  /// Starts a frame of this size (its pixels are kept from the last frame of that size).
  void Begin(int width, int height);
  /// Draws the frame's calls; its pixels are ready afterwards.
  void Finish();
  const uint32_t* Pixels() const { return frame.data(); }
  /// The same, for a caller that turns the finished frame into another byte order in place
  /// (the next frame is drawn over it whole or composed on top of what it then holds).
  uint32_t* Pixels() { return frame.data(); }
  int Width() const { return width; }
  int Height() const { return height; }
  /// At most this many threads draw a frame (8 unless set, and never more than the cores the
  /// process may use when the compositor is made; 1 draws on the calling thread only).
  void SetThreads(int most) { mostThreads = std::max(1, most); }

  void SetClip(int x, int y, int w, int h);
  /// A rectangle of whole pixels in a straight-alpha colour.
  void Fill(int x, int y, int w, int h, Tint color);
  /// The part `sx, sy, sw, sh` of the image drawn at `dx, dy` at its own size, or stretched to
  /// `dw` x `dh` (nearest pixel).
  void Copy(const PixelImage& image, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh, Tint tint);
  /// The image turned `degrees` counterclockwise about its centre, which lands on (cx, cy),
  /// and drawn `scale` times its size, filtered (bilinear).
  void Turned(const PixelImage& image, float cx, float cy, float degrees, Tint tint, float scale = 1);
  /// A convex polygon of up to 8 points in pixels; filled with `color` or, with an image, with
  /// the image mapped by `map` (pixel centre -> image pixel: u = m[0] x + m[1] y + m[2],
  /// v = m[3] x + m[4] y + m[5]) and tinted by `color`.
  void Polygon(const Point* points, int count, const PixelImage* image, const float map[6], Tint color);

 private:
  struct Area {
    int x0, y0, x1, y1;
  };
  struct Call {
    enum class Kind : uint8_t { Fill, Copy, Turned, Polygon } kind;
    Area clip;
    Tint tint;
    PixelImage image;
    int i[8];                  // Fill: x, y, w, h; Copy: sx, sy, sw, sh, dx, dy, dw, dh
    float f[4];                // Turned: cx, cy, degrees, scale
    Point points[8];           // Polygon
    float map[6];
    int count;
    bool textured;
    int copy = -1;  // Turned: the frame's turned copy it is blended from, or -1
  };
  struct Workers;
  struct TurnBox;
  struct TurnedCopy;

  /// A new call with the clip and tint, or nullptr when it would draw nothing.
  Call* Record(Call::Kind kind, Tint tint);
  /// Whether the call replaces every pixel of `band` with its own, opaque ones.
  bool Covers(const Call& c, Area band) const;
  /// The columns [x0, x1) in which an opaque picture turned replaces every pixel of the rows
  /// [y0, y1) with its own; false where there are none.
  bool TurnedCovers(const Call& c, int y0, int y1, int& x0, int& x1) const;
  /// Finds the pictures the frame turns alike more than once and gives them turned copies, and
  /// whether it turns an opaque one.
  void PrepareTurns();
  void DrawBand(int y0, int y1);
  void DrawStrips();
  void RunFill(const Call& c, Area area);
  void RunCopy(const Call& c, Area area);
  /// The columns [hiddenFrom, hiddenTo) are left out where that changes nothing that shows (a
  /// later call covers them); the rest is drawn as it would be without them.
  void RunTurned(const Call& c, Area area, int hiddenFrom = 0, int hiddenTo = 0);
  void RunPolygon(const Call& c, Area area);

  std::vector<uint32_t> frame;
  std::vector<Call> calls;
  int width = 0, height = 0;
  Area clip{0, 0, 0, 0};
  int mostThreads = 8;
  // The cores the process may use (affinity, CPU quota) when the compositor was made.
  int usableCores = 1;
  std::unique_ptr<Workers> workers;
  std::vector<uint32_t> turnOrder;
  std::vector<std::unique_ptr<TurnedCopy>> turnedCopies;
  std::vector<uint32_t> turnedPixels;  // the pixels of the frame's turned copies, one after the other
  size_t turnedUsed = 0;
  bool turnedCover = false;  // the frame turns an opaque picture, which may hide what is under it
};

}  // namespace backend
