#include "base/image_crc.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

std::uint32_t ComputeImageCrc(const std::uint8_t* data, std::size_t length) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt: feed large buffers in pieces.
  while (length > 0) {
    const auto chunk = static_cast<uInt>(std::min<std::size_t>(length, std::numeric_limits<uInt>::max()));
    crc = crc32(crc, data, chunk);
    data += chunk;
    length -= chunk;
  }
  return static_cast<std::uint32_t>(crc);
}
