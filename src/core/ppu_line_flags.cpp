// The line flags of a frame that is run but not drawn: what RenderLine
// would report, worked out from the sprite memory alone.
#include "core/console_memory.h"
#include "core/page_tables.h"
#include "core/ppu.h"
#include "core/ppu_sprite_row.h"

std::uint8_t LineFlagsWithoutDrawing(std::uint32_t line) {
  if (line >= kVisibleLines || !(CpuMemory[kPpuMask] & kMaskSprites)) return 0;
  const std::uint8_t control = CpuMemory[kPpuControl];
  const std::uint32_t height = (control & kControlTallSprites) ? 16 : 8;
  std::uint8_t result = 0;
  std::uint32_t onLine = 0;
  for (std::uint32_t entry = 0; entry < 64; ++entry) {
    const std::uint8_t* sprite = SpriteMemory + entry * 4;
    const std::uint32_t y = line - (sprite[0] + 1u);  // wraps above the sprite's top: not on the line
    if (y >= height) continue;
    if (entry == 0) {
      const std::uint32_t address = SpriteRowAddress(sprite, y, control);
      const std::uint8_t* planes = ChrPage[address >> 10].pointer + (address & 0x3FF);
      if ((planes[0] | planes[8]) != 0) result |= kLineSpriteZero;
    }
    if (++onLine == 8) return result | kLineOverflow;
  }
  return result;
}
