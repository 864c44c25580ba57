#pragma once
// The cartridge description in a 16-byte iNES header. NES 2.0 headers
// (byte 7 bits 2-3 = 10) give a 12-bit mapper number in bytes 6-8 and ROM
// sizes extended by byte 9; every other header is read the classic way,
// where a stray low nibble in byte 7 marks that byte as garbage.
#include <cstdint>
#include <string>

#include "core/cartridge.h"

// Fills the header fields of `cart` (mapper, mirroring, battery, trainer,
// four-screen, bank counts and sizes) and clears the others. False, with a
// reason in `error`, when the header gives a ROM larger than any image
// file can hold. Sizes that are not whole banks (the NES 2.0 exponent
// form) count as one bank more; the loader mirrors the data into it.
bool DecodeInesHeader(const std::uint8_t* header, CartInfo& cart, std::string& error);
