#pragma once
// The ten RGB palettes the user chooses from: 0 and 1 are the user
// palettes (files "user0.pal" and "user1.pal"), 2-9 are built in.
#include <array>
#include <cstdint>

#include "core/frame_colours.h"

// Same layout as the system palette entry the 8-bit display uses.
struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;

  friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};
static_assert(sizeof(PaletteEntry) == 4);

constexpr std::uint32_t kPaletteCount = 10;
constexpr std::uint32_t kDefaultPaletteNumber = 2;
constexpr std::uint32_t kUserPaletteCount = 2;

using Palette = std::array<PaletteEntry, kPaletteColours>;

// Palettes 0 and 1 start as copies of the default palette until the user
// palette files are read.
extern std::array<Palette, kPaletteCount> Palettes;

// The palette a setting selects. The setting comes unchecked from the
// configuration file, so a number outside 0-9 selects the default palette.
const Palette& SelectedPalette(std::uint32_t paletteNumber);

bool IsUserPalette(std::uint32_t paletteNumber);
