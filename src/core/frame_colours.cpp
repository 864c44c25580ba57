#include "core/frame_colours.h"

std::array<std::uint8_t, kPaletteColours> ColourTable = IdentityColourTable();
std::uint8_t PaletteCache[kPaletteCacheSize];
std::uint32_t PaletteMode = kPaletteModeDirect;
std::uint32_t PaletteBase = 0;
