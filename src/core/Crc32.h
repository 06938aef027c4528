#pragma once
#include <cstdint>
#include <string_view>

namespace core {

/// CRC-32 (IEEE 802.3, as zlib and PNG use it); pass the previous result to continue.
uint32_t Crc32(std::string_view bytes, uint32_t previous = 0);

}  // namespace core
