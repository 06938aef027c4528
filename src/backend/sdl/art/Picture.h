#pragma once

#include <cstdint>
#include <vector>

namespace art {

// A drawn image: rows from the top, each pixel the bytes R, G, B, A in memory order
// (0xAABBGGRR on little-endian), straight alpha.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgba;
};

}  // namespace art
