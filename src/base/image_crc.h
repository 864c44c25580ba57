#pragma once
#include <cstddef>
#include <cstdint>

// CRC-32 of ISO-HDLC / IEEE 802.3 (zlib's and PNG's): the key that
// identifies an image in the game database. Length 0 gives 0.
std::uint32_t ComputeImageCrc(const std::uint8_t* data, std::size_t length);
