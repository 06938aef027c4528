#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "draw/DrawList.h"

namespace backend {

/// A frame as the page's WebGL2 drawing (web/page/gl.js) takes it: a stream of 32-bit command
/// words and a list of triangle vertices, both read by the page in place in the module's memory.
/// Pixels are output pixels from the top-left corner, y down.
///
/// Commands, each an op code and its words:
///   Frame   width height                        first: the frame's size in pixels
///   Upload  texture width height pointer format  a texture made (or made anew) from the
///           width x height RGBA bytes at `pointer`, rows from the top (`Format`: a
///           picture's straight alpha, premultiplied and mipmapped by the page; or a text's
///           premultiplied pixels, drawn at about their own size)
///   Drop    texture                             the page lets go of a texture
///   Fill    x y w h rgba                        whole pixels set to an opaque colour, no clip
///   Clip    x y w h                             what follows is drawn inside this rectangle
///   Draw    texture first count                 the triangles of vertices [first, first+count)
///           blended (premultiplied) over the frame, sampling `texture` (0: plain white)
///   Mode    flags                               how what follows is drawn (`ModeFlags`): the
///           frame starts blended and filtered
///
/// Without a GPU the browser's fill rate limits, and most of it goes to sampling textures:
/// what is drawn at its texture's own size on whole pixels samples its texels as they are
/// (nearest, the same pixels a filter would give there), and what is wholly opaque is
/// written without blending.
///
/// Consecutive triangles with the same texture, clip and mode are one Draw. Once warm, encoding a
/// frame allocates nothing.
class DrawBuffer {
 public:
  enum Op : uint32_t { Frame = 1, Upload = 2, Drop = 3, Fill = 4, Clip = 5, Draw = 6, Mode = 7 };
  enum ModeFlags : uint32_t {
    Opaque = 1,  // every pixel drawn is wholly opaque: written, not blended
    Exact = 2,   // texels fall on whole pixels at their own size: sampled nearest
  };
  enum Format : uint32_t { Straight = 0, Premultiplied = 1 };
  /// The texture every plain colour samples: one white pixel the page makes itself.
  static constexpr uint32_t White = 0;

  /// A corner of a triangle: where, what part of the texture (0..1, v down), and the tint as
  /// premultiplied bytes R, G, B, A (0xAABBGGRR on little-endian).
  struct Vertex {
    float x, y, u, v;
    uint32_t tint;
  };
  /// A point of a shape with its texture coordinate.
  struct Corner {
    float x, y, u, v;
  };

  void Begin(int width, int height);
  /// Returns where its pointer word is, for PatchPointer (pixels that may still move).
  size_t AddUpload(uint32_t texture, int width, int height, const void* pixels, Format format);
  void PatchPointer(size_t word, const void* pixels);
  void AddDrop(uint32_t texture);
  void AddFill(const draw::ClipRect& rect, draw::Rgba color);
  /// Sets the clip of what follows (nothing is written when it does not change).
  void SetClip(const draw::ClipRect& rect);
  /// Sets the mode (ModeFlags) of what follows (nothing is written when it does not change).
  void SetMode(uint32_t flags);
  /// A convex polygon of `count` corners (3 or more, in order round it) as a fan of triangles.
  void AddPolygon(uint32_t texture, const Corner* corners, int count, draw::Rgba tint);
  /// The rectangle (left, top) .. (right, bottom) with the texture's (u0, v0) .. (u1, v1).
  void AddRect(uint32_t texture, float left, float top, float right, float bottom, float u0, float v0, float u1,
               float v1, draw::Rgba tint);

  const std::vector<uint32_t>& Words() const { return words; }
  const std::vector<Vertex>& Vertices() const { return vertices; }
  int Width() const { return width; }
  int Height() const { return height; }
  size_t DrawCount() const { return draws; }

  /// A straight-alpha colour as the premultiplied tint bytes of a vertex.
  static uint32_t PremultipliedTint(draw::Rgba color);

 private:
  void AddTriangles(uint32_t texture, size_t first, size_t count);

  std::vector<uint32_t> words;
  std::vector<Vertex> vertices;
  int width = 0, height = 0;
  draw::ClipRect clip{0, 0, -1, -1};
  uint32_t mode = 0;
  size_t openDraw = SIZE_MAX;  // the word index of the last Draw, while nothing came after it
  size_t draws = 0;
};

/// The most corners a shape placed and cut to its picture's shown part can have.
constexpr int MaxCorners = 16;
using Corners = std::array<DrawBuffer::Corner, MaxCorners>;

/// Where a picture's pixels show, as a convex octagon round them in its texture's own 0..1
/// square (v down): up to 8 half-planes a u + b v <= c, each a texel or two outside the
/// outermost pixel that is not wholly transparent, so filtering at the edge loses nothing.
/// Most pictures are round things on transparent ground: cut to this, the browser blends a
/// third to a half fewer pixels (drawing on the processor, its cost is the pixels it blends).
struct ShownHull {
  struct Plane {
    float a, b, c;
  };
  std::array<Plane, 8> planes{};
  int count = 0;  // 0: every pixel may show (or none: `empty`)
  bool empty = false;
};
/// The hull of `width` x `height` pixels of 32 bits, alpha in the top byte (bytes R, G, B, A,
/// or ARGB words), rows `rowPixels` apart (0: `width`).
ShownHull FindShownHull(const uint32_t* pixels, int width, int height, int rowPixels = 0);
/// Cuts the convex polygon `corners` (`count` of them) to the part inside `hull`, its
/// positions and texture coordinates together; the corners left (0: nothing shows).
int CutToHull(const ShownHull& hull, Corners& corners, int count);

/// Where an image of the draw list lands in the frame, worked out as the module's compositor
/// draws it, so both paths put the same pixels in the same places: upright pictures on whole
/// pixels at their rounded shown size, horizontal and vertical fills cut on whole pixels, turned
/// ones as their four corners, other fills as the polygon of their shown part; a plain colour
/// as whole pixels. Returns how many corners the shape has (0: nothing shows).
int PlaceImage(const draw::Letterbox& view, const draw::ImageItem& image, bool textured,
               Corners& corners);

/// Whether the placed rectangle `corners` (4 of them, as PlaceImage and texts give) shows a
/// `width` x `height` texture at its own size, upright, on whole pixels (mirrored or not): then
/// each pixel's centre falls on a texel's centre, and nearest sampling gives what a filter
/// would.
bool AtOwnSize(const Corners& corners, int count, int width, int height);

}  // namespace backend
