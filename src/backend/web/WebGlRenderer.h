#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backend/text/GlyphCache.h"
#include "backend/web/DrawBuffer.h"
#include "backend/web/TextureLedger.h"
#include "draw/DrawList.h"

namespace art {
struct Picture;
}
namespace engine {
class Scene;
}

namespace backend {

/// Draws the scene through the page's WebGL2: the frame's draw list turned into a DrawBuffer
/// (triangles by texture and clip) that web/page/gl.js draws, so the browser's own drawing
/// (a phone's GPU) does the blending, turning, tinting and clipping the module's compositor
/// would do on one core. Each picture's pixels go to the page once, as a texture; the page
/// holds them within a byte bound (TextureLedger), and one let go is handed over again when it
/// shows again. The module keeps no copy: after the upload the picture source is told to let
/// go of it and draws it anew if it is needed again.
class WebGlRenderer : private draw::PictureLookup {
 public:
  using PictureSource = std::function<const art::Picture*(std::string_view name)>;
  using PictureRelease = std::function<void(std::string_view name)>;
  /// The bound of the page's textures, unless another is given: the pictures of the heaviest
  /// battle take about 20 MiB (with their mipmaps), the rest holds its changing texts.
  static constexpr size_t DefaultMaxTextureBytes = size_t{40} << 20;

  WebGlRenderer(PictureSource pictures, PictureRelease release, GlyphCache& glyphs,
                size_t maxTextureBytes = DefaultMaxTextureBytes);
  ~WebGlRenderer() override;

  /// Works out the frame for an output of this size; Buffer() holds it afterwards, for the
  /// page to draw before the next call.
  void Draw(const engine::Scene& scene, int width, int height);
  const DrawBuffer& Buffer() const { return buffer; }
  /// The page drew the last frame's buffer (uploads, drops and all). A frame it did not draw
  /// is as if never made: its uploads are made again and its drops come with the next one.
  void Drawn() { drawn = true; }
  const draw::DrawList& List() const { return list; }
  const TextureLedger& Textures() const { return textures; }
  /// The page lost its textures (its WebGL context was lost and made anew): all go again.
  void TexturesLost() { textures.Clear(); }

  engine::Color background{0.05f, 0.05f, 0.08f, 1};

 private:
  struct Sprite {
    const std::string* name = nullptr;  // the key of its entry
    uint32_t id = 0;
    int width = 0, height = 0;  // 0: no such picture
    ShownHull hull;             // where its pixels show
    bool opaque = false;        // every pixel wholly opaque
  };
  draw::Picture Find(std::string_view name) override;
  /// The page's texture of a picture (uploading it when the page does not hold it); 0 when
  /// its pixels cannot be had.
  uint32_t PictureTexture(const Sprite& sprite);
  /// Each glyph of a text a quad of its page of the glyph atlas.
  void DrawText(const draw::TextItem& text);
  /// The page's texture of a page of the glyph atlas, uploaded (again) when it is not held or
  /// glyphs were added to it since.
  uint32_t PageTexture(uint32_t index);
  /// Whether the list's first item is an opaque upright picture over the whole frame.
  bool CoversFrame(const draw::Letterbox& view, int width, int height, Corners& corners);

  PictureSource source;
  PictureRelease release;
  GlyphCache& glyphs;
  std::map<std::string, Sprite, std::less<>> sprites;
  uint32_t lastId = 0;
  // Pictures the source holds for the page's uploads, let go of once the page drew them.
  std::vector<std::string_view> fetched;
  TextureLedger textures;
  std::vector<uint32_t> dropped;  // by the last frame, carried over while it was not drawn
  bool drawn = true;
  std::vector<PlacedGlyph> placed;     // a text's glyphs, kept between texts
  std::vector<uint64_t> pageVersions;  // of each glyph page as last uploaded
  DrawBuffer buffer;
  draw::DrawList list;
};

}  // namespace backend
