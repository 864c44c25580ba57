#pragma once
// The tables that turn the console's 64 colour numbers into pixel values of
// the display surface. The frame buffer holds ready pixel values: colour
// numbers on direct-colour surfaces, display-palette indices on 8-bit ones
// (the renderer's side of the tables: core/frame_colours.h).
#include <array>
#include <cstdint>

#include "core/frame_colours.h"
#include "video/palettes.h"

// What the display tells the colour tables about its surface.
struct DisplaySurface {
  std::uint32_t depth = 32;  // bits per pixel: 8, 16, 24 or 32
  // Pixel-format channel masks of a direct-colour surface.
  std::uint32_t redMask = 0xFF0000;
  std::uint32_t greenMask = 0x00FF00;
  std::uint32_t blueMask = 0x0000FF;
  std::uint32_t paletteNumber = kDefaultPaletteNumber;

  // 8-bit surfaces only.
  // System palette entries the system keeps for itself (half at each end);
  // 0 when the system palette has no static colours.
  std::uint32_t reservedEntries = 0;
  // In: the current system palette. Out: the display palette to attach.
  PaletteEntry displayPalette[256] = {};
  // Creates the display palette from displayPalette and attaches it to the
  // surface; nullptr when the display reads displayPalette itself.
  bool (*attachPalette)(const DisplaySurface& surface) = nullptr;
  // Out: first display-palette index of the 64 colours (the 8-bit base).
  std::uint32_t base8 = 0;
};

// Masks for halving and quartering 16-bit pixels without carries between
// colour fields, for one, two and four pixels at a time.
struct ColourMasks16 {
  std::uint16_t halfMask = 0;     // each field without its lowest bit
  std::uint16_t quarterMask = 0;  // each field without its two lowest bits
  std::uint16_t lowBits = 0;      // the lowest bit of each field
  std::uint32_t halfMask2 = 0, quarterMask2 = 0, lowBits2 = 0;
  std::uint64_t halfMask4 = 0, quarterMask4 = 0, lowBits4 = 0;
};

constexpr std::uint32_t kScaledRowWidth = 512;

// Colour number -> surface pixel, for the 16-bit and 24/32-bit blitters.
extern std::uint16_t Colour16[kPaletteColours];
extern std::uint32_t Colour32[kPaletteColours];
extern ColourMasks16 Masks16;
// Double-width rows of the 16-bit output.
extern std::uint16_t ScaledRows[240][kScaledRowWidth];

// The pixel of the surface's format for an RGB colour.
std::uint32_t RgbToPixel(const DisplaySurface& surface, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

ColourMasks16 ComputeColourMasks16(std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask);

// Rebuilds the tables for the surface at the end of every display mode
// set-up and converts PaletteCache between the two forms. False when the
// display palette cannot be attached or the reserved entries leave no room
// for 64 colours.
bool BuildColourTables(DisplaySurface& surface);
