/*
 * Decodes picture bytes, cuts the result to the size asked for and keeps it in a map by key until
 * Release or a later Decode replaces it.
 */
#include "backend/headless/DecodedPictures.h"

#include <algorithm>

#include "backend/headless/PictureFile.h"

namespace backend {

// Width and height go in as limits and come out as the kept size; zero or less means no limit on
// that side. On failure both, and any picture already under the key, stay as they were.
bool DecodedPictures::Decode(const std::string& key, std::string_view bytes, int& width, int& height, std::string* error) {
  art::Picture picture;
  if (!DecodePicture(bytes, picture, error)) return false;
  const int keepWidth = width > 0 ? std::min(width, picture.width) : picture.width;
  const int keepHeight = height > 0 ? std::min(height, picture.height) : picture.height;
  if (keepWidth != picture.width || keepHeight != picture.height) {
    // The rectangle starts at the lower left corner; rows are kept from the top.
    art::Picture cut;
    cut.width = keepWidth;
    cut.height = keepHeight;
    cut.rgba.resize(static_cast<size_t>(keepWidth) * static_cast<size_t>(keepHeight));
    // An 80-row picture cut to 64 starts at row 16, so the top 16 rows are dropped.
    const int firstRow = picture.height - keepHeight;
    for (int y = 0; y < keepHeight; ++y)
      std::copy_n(picture.rgba.begin() + static_cast<std::ptrdiff_t>(firstRow + y) * picture.width, keepWidth,
                  cut.rgba.begin() + static_cast<std::ptrdiff_t>(y) * keepWidth);
    picture = std::move(cut);
  }
  width = picture.width;
  height = picture.height;
  pictures[key] = std::move(picture);
  return true;
}

void DecodedPictures::Release(const std::string& key) {
  auto it = pictures.find(key);
  if (it != pictures.end()) pictures.erase(it);
}

// The pointer stays valid until its key is released, as other keys coming and going do not move
// map entries.
const art::Picture* DecodedPictures::Find(std::string_view key) const {
  auto it = pictures.find(key);
  return it == pictures.end() ? nullptr : &it->second;
}

}  // namespace backend
