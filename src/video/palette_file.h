#pragma once
// ".pal" palette files: 192 bytes, 64 records of red, green, blue, colour 0
// first, no header.
#include <cstdint>
#include <string>

#include "base/safe_write.h"

constexpr std::size_t kPaletteFileSize = 192;

// Reads up to 192 bytes into user palette 0 or 1; a shorter file sets only
// the bytes it holds, the flags bytes are never touched. kRead when the
// palette was set; nothing changes otherwise (not a user palette, a missing
// or unreadable file). The caller re-applies the palette selection
// afterwards.
FileStatus LoadPaletteFile(const std::string& path, std::uint32_t paletteNumber);

// Writes the 64 records of any palette, safely.
FileResult SavePaletteFile(const std::string& path, std::uint32_t paletteNumber);
