#pragma once
#include <map>
#include <string>
#include <string_view>

#include "backend/sdl/art/Picture.h"
#include "engine/PictureDecoder.h"

namespace backend {

/// The pictures decoded from downloaded bytes (PNG, BMP), kept by key for the renderer, which
/// looks them up before the drawn pictures.
class DecodedPictures : public engine::PictureDecoder {
 public:
  bool Decode(const std::string& key, std::string_view bytes, int& width, int& height, std::string* error) override;
  void Release(const std::string& key) override;

  /// The picture kept under `key`, or nullptr.
  const art::Picture* Find(std::string_view key) const;
  size_t Count() const { return pictures.size(); }

 private:
  std::map<std::string, art::Picture, std::less<>> pictures;
};

}  // namespace backend
