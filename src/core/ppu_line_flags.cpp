// The line flags of a frame that is run but not drawn: what RenderLine
// would report, worked out from the sprite memory alone.
#include <cstring>

#include "core/console_memory.h"
#include "core/page_tables.h"
#include "core/ppu.h"
#include "core/ppu_sprite_row.h"

namespace {

// Sprites on each line, counted once for a sprite memory and sprite height
// and counted again when either changes (games rewrite the sprite memory
// about once a frame, and asking costs one compare per line).
struct SpritesPerLine {
  std::uint8_t memory[kSpriteMemorySize];
  std::uint32_t height = 0;  // 0: nothing counted yet
  std::uint8_t count[kVisibleLines];
};
SpritesPerLine perLine;

const std::uint8_t* CountsFor(std::uint32_t height) {
  if (perLine.height == height && std::memcmp(perLine.memory, SpriteMemory, kSpriteMemorySize) == 0) return perLine.count;
  std::memcpy(perLine.memory, SpriteMemory, kSpriteMemorySize);
  perLine.height = height;
  std::memset(perLine.count, 0, sizeof perLine.count);
  for (std::uint32_t entry = 0; entry < 64; ++entry) {
    const std::uint32_t top = SpriteMemory[entry * 4] + 1u;
    for (std::uint32_t line = top; line < top + height && line < kVisibleLines; ++line) ++perLine.count[line];
  }
  return perLine.count;
}

}  // namespace

std::uint8_t LineFlagsWithoutDrawing(std::uint32_t line) {
  if (line >= kVisibleLines || !(CpuMemory[kPpuMask] & kMaskSprites)) return 0;
  const std::uint8_t control = CpuMemory[kPpuControl];
  const std::uint32_t height = (control & kControlTallSprites) ? 16 : 8;
  std::uint8_t result = CountsFor(height)[line] >= 8 ? kLineOverflow : 0;
  const std::uint32_t y = line - (SpriteMemory[0] + 1u);  // wraps above sprite 0's top: not on the line
  if (y < height) {
    const std::uint32_t address = SpriteRowAddress(SpriteMemory, y, control);
    const std::uint8_t* planes = ChrPage[address >> 10].pointer + (address & 0x3FF);
    if ((planes[0] | planes[8]) != 0) result |= kLineSpriteZero;
  }
  return result;
}
