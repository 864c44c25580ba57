#include "video/colour_tables.h"

#include <bit>

namespace {

constexpr std::uint8_t kNoCollapse = 4;  // palette entry flag: keep it out of the system's colour matching

std::uint32_t ChannelBits(std::uint32_t mask, std::uint8_t component) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int width = std::countr_one(mask >> shift);
  // Channels wider than 8 bits get the component in their top bits.
  const std::uint32_t scaled = width <= 8 ? component >> (8 - width) : std::uint32_t{component} << (width - 8);
  return scaled << shift;
}

// Each field of the mask without its `drop` lowest bits.
std::uint32_t DropLowBits(std::uint32_t mask, int drop) {
  if (mask == 0) return 0;
  return mask & ~((std::uint32_t{1} << (std::countr_zero(mask) + drop)) - 1);
}

std::uint32_t LowestBit(std::uint32_t mask) { return mask & (~mask + 1); }

void AdjustPaletteCache(int delta) {
  for (std::uint8_t& pixel : PaletteCache) pixel = static_cast<std::uint8_t>(pixel + delta);
}

void FillDirectTables(const DisplaySurface& surface, const Palette& palette) {
  for (std::uint32_t n = 0; n < kPaletteColours; ++n) {
    const std::uint32_t pixel = RgbToPixel(surface, palette[n].red, palette[n].green, palette[n].blue);
    Colour16[n] = static_cast<std::uint16_t>(pixel);
    Colour32[n] = pixel;
  }
}

bool BuildDirectTables(const DisplaySurface& surface, const Palette& palette) {
  FillDirectTables(surface, palette);
  if (surface.depth == 16) Masks16 = ComputeColourMasks16(surface.redMask, surface.greenMask, surface.blueMask);
  if (PaletteMode == kPaletteMode8Bit) AdjustPaletteCache(-static_cast<int>(PaletteBase));
  PaletteMode = kPaletteModeDirect;
  return true;
}

bool BuildPalettizedTables(DisplaySurface& surface, const Palette& palette) {
  const std::uint32_t reserved = surface.reservedEntries;
  if (reserved + kPaletteColours > 256) return false;
  PaletteEntry* display = surface.displayPalette;
  if (reserved != 0) {
    const std::uint32_t base = reserved / 2;
    for (std::uint32_t n = 0; n < kPaletteColours; ++n) {
      display[base + n] = palette[n];
      display[base + n].flags = kNoCollapse;
      ColourTable[n] = static_cast<std::uint8_t>(base + n);
    }
    for (std::uint32_t i = base + (256 - reserved); i < 256; ++i) display[i].flags = 0;
    if (PaletteMode == kPaletteModeDirect) AdjustPaletteCache(static_cast<int>(base));
    PaletteMode = kPaletteMode8Bit;
    PaletteBase = base;
  } else {
    // No static colours: the whole palette is ours, the colours sit at
    // their own numbers and the identity table stays. A cache still
    // holding indices of an earlier base is brought back to base 0.
    for (std::uint32_t n = 0; n < kPaletteColours; ++n) {
      display[n] = palette[n];
      display[n].flags = kNoCollapse;
    }
    if (PaletteMode == kPaletteMode8Bit) AdjustPaletteCache(-static_cast<int>(PaletteBase));
    PaletteBase = 0;
  }
  surface.base8 = PaletteBase;
  return surface.attachPalette == nullptr || surface.attachPalette(surface);
}

}  // namespace

std::uint16_t Colour16[kPaletteColours];
std::uint32_t Colour32[kPaletteColours];
ColourMasks16 Masks16;
std::uint16_t ScaledRows[240][kScaledRowWidth];

std::uint32_t RgbToPixel(const DisplaySurface& surface, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return ChannelBits(surface.redMask, red) + ChannelBits(surface.greenMask, green) +
         ChannelBits(surface.blueMask, blue);
}

ColourMasks16 ComputeColourMasks16(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask) {
  ColourMasks16 masks;
  masks.halfMask = static_cast<std::uint16_t>(DropLowBits(redMask, 1) | DropLowBits(greenMask, 1) |
                                              DropLowBits(blueMask, 1));
  masks.quarterMask = static_cast<std::uint16_t>(DropLowBits(redMask, 2) | DropLowBits(greenMask, 2) |
                                                 DropLowBits(blueMask, 2));
  masks.lowBits = static_cast<std::uint16_t>(LowestBit(redMask) | LowestBit(greenMask) | LowestBit(blueMask));
  auto pair = [](std::uint16_t mask) { return std::uint32_t{mask} * 0x00010001u; };
  auto four = [](std::uint16_t mask) { return std::uint64_t{mask} * 0x0001000100010001ull; };
  masks.halfMask2 = pair(masks.halfMask);
  masks.quarterMask2 = pair(masks.quarterMask);
  masks.lowBits2 = pair(masks.lowBits);
  masks.halfMask4 = four(masks.halfMask);
  masks.quarterMask4 = four(masks.quarterMask);
  masks.lowBits4 = four(masks.lowBits);
  return masks;
}

bool BuildColourTables(DisplaySurface& surface) {
  const Palette& palette = SelectedPalette(surface.paletteNumber);
  ColourTable = IdentityColourTable();
  if (surface.depth != 8) return BuildDirectTables(surface, palette);
  return BuildPalettizedTables(surface, palette);
}
