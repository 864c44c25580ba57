#pragma once
// Where a sprite's pattern row for a line lies, shared by the line renderer
// and the line flags of undrawn frames so both pick the same row.
#include <cstdint>

#include "core/ppu.h"

// `y` is the line's row within the sprite (0-7, or 0-15 for tall sprites),
// before any flip; `control` is the 0x2000 byte. Returns the PPU address of
// the row's low plane byte (the high plane is 8 bytes on).
inline std::uint32_t SpriteRowAddress(const std::uint8_t* sprite, std::uint32_t y, std::uint8_t control) {
  const std::uint8_t attributes = sprite[2];
  std::uint32_t tile = sprite[1];
  std::uint32_t table = (control & kControlSpriteTable) ? 0x1000 : 0;
  if (control & kControlTallSprites) {
    table = (tile & 1) ? 0x1000 : 0;
    tile &= 0xFE;
    if (attributes & 0x80) y = 15 - y;
    if (y >= 8) {
      ++tile;
      y -= 8;
    }
  } else if (attributes & 0x80) {
    y = 7 - y;
  }
  return tile * 16 + table + y;
}
