// Scroll and address state and its updates around each line.
#include <cstring>

#include "core/console_memory.h"
#include "core/frame_colours.h"
#include "core/ppu.h"

PpuState Ppu;
std::uint32_t Scanline = 0;
std::uint32_t VblankState = 0;

void ResetPpu() {
  std::memset(PaletteCache, 0, sizeof PaletteCache);
  Ppu.v = Ppu.t = 0;
  Ppu.writeToggle = 0;
  Ppu.readOverride = -1;  // an override belongs to the mapper that set it
  Scanline = 0;
}

void StartFrame() {
  Ppu.v = Ppu.t;
  VblankState = 0;
}

// Coarse X and the horizontal name-table bit come back from t.
void StartLine() { Ppu.v = static_cast<std::uint16_t>((Ppu.v & 0x7BE0) | (Ppu.t & 0x041F)); }

// Next fine Y; past 7, next coarse Y. Row 29 wraps to 0 in the vertically
// adjacent name table; rows 30 and 31 (attribute bytes read as tiles) run
// on and 31 wraps to 0 in the same name table.
void EndLine() {
  std::uint32_t v = Ppu.v + 0x1000u;
  if (v & 0x8000) {
    std::uint32_t coarseY = ((v & 0x3E0) + 32) & 0x3E0;
    v &= 0x7C1F;
    if (coarseY == (30u << 5)) {
      coarseY = 0;
      v ^= 0x0800;
    }
    v |= coarseY;
  }
  Ppu.v = static_cast<std::uint16_t>(v);
}

void EndLineSpriteFetch(std::uint32_t line) {
  const bool rendering = (CpuMemory[kPpuMask] & (kMaskBackground | kMaskSprites)) != 0;
  if (rendering && (line < kVisibleLines || line == kLinesPerFrame - 1)) CpuMemory[kOamAddress] = 0;
}
