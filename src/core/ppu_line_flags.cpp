// The line flags of a frame that is run but not drawn: what RenderLine
// would report, worked out from the line's sprite list alone.
#include "core/console_memory.h"
#include "core/page_tables.h"
#include "core/ppu.h"
#include "core/ppu_sprite_lines.h"
#include "core/ppu_sprite_row.h"

std::uint8_t LineFlagsWithoutDrawing(std::uint32_t line) {
  if (line >= kVisibleLines || !(CpuMemory[kPpuMask] & kMaskSprites)) return 0;
  const std::uint8_t control = CpuMemory[kPpuControl];
  const SpriteLineList& onLine = SpritesOnLine(line, (control & kControlTallSprites) ? 16 : 8);
  std::uint8_t result = onLine.count >= 8 ? kLineOverflow : 0;
  if (onLine.count != 0 && onLine.entries[0] == 0) {
    const std::uint32_t address = SpriteRowAddress(SpriteMemory, line - (SpriteMemory[0] + 1u), control);
    const std::uint8_t* planes = ChrPage[address >> 10].pointer + (address & 0x3FF);
    if ((planes[0] | planes[8]) != 0) result |= kLineSpriteZero;
  }
  return result;
}
