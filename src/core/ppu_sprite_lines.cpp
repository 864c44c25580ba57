// Per-line sprite lists, rebuilt from sprite memory only when it changed
// (games upload it once per frame, often the same bytes).
#include "core/ppu_sprite_lines.h"

#include <cstring>

#include "core/console_memory.h"
#include "core/ppu.h"

namespace {

SpriteLineList Lines[kVisibleLines];
std::uint8_t ListedMemory[kSpriteMemorySize];
std::uint32_t ListedHeight = 0;  // 0: no lists yet

void BuildLists(std::uint32_t height) {
  for (SpriteLineList& list : Lines) list.count = 0;
  for (std::uint32_t entry = 0; entry < 64; ++entry) {
    const std::uint32_t top = SpriteMemory[entry * 4] + 1u;  // the row after the Y byte
    const std::uint32_t end = top + height < kVisibleLines ? top + height : kVisibleLines;
    for (std::uint32_t line = top; line < end; ++line) {
      SpriteLineList& list = Lines[line];
      list.entries[list.count++] = static_cast<std::uint8_t>(entry);
    }
  }
  std::memcpy(ListedMemory, SpriteMemory, sizeof ListedMemory);
  ListedHeight = height;
}

}  // namespace

const SpriteLineList& SpritesOnLine(std::uint32_t line, std::uint32_t height) {
  if (height != ListedHeight || std::memcmp(ListedMemory, SpriteMemory, sizeof ListedMemory) != 0) BuildLists(height);
  return Lines[line];
}
