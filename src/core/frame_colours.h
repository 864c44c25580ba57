#pragma once
// The values the picture processor writes into the frame buffer for the
// console's 64 colour numbers. The display (video/colour_tables.h) sets
// them up for its surface: colour numbers on direct-colour surfaces,
// display-palette indices on 8-bit ones.
#include <array>
#include <cstdint>

constexpr std::uint32_t kPaletteColours = 64;
constexpr std::uint32_t kPaletteCacheSize = 32;

// Which form PaletteCache holds.
enum PaletteModeValue : std::uint32_t {
  kPaletteMode8Bit = 1,    // display-palette indices (colour number + base)
  kPaletteModeDirect = 2,  // colour numbers
};

// Every colour number standing for itself.
constexpr std::array<std::uint8_t, kPaletteColours> IdentityColourTable() {
  std::array<std::uint8_t, kPaletteColours> table{};
  for (std::uint32_t n = 0; n < kPaletteColours; ++n) table[n] = static_cast<std::uint8_t>(n);
  return table;
}

// Colour number -> frame-buffer pixel value. Identity until a display sets
// up an 8-bit surface, so a headless console draws colour numbers.
extern std::array<std::uint8_t, kPaletteColours> ColourTable;
// Frame-buffer value of each palette-memory entry (PPU 0x3F00-0x3F1F).
extern std::uint8_t PaletteCache[kPaletteCacheSize];
extern std::uint32_t PaletteMode;  // a PaletteModeValue
extern std::uint32_t PaletteBase;  // the 8-bit base last used

// The colour number a frame-buffer value stands for.
inline std::uint32_t PixelColourNumber(std::uint8_t pixel) {
  return PaletteMode == kPaletteMode8Bit ? (pixel - PaletteBase) & 63u : pixel & 63u;
}
