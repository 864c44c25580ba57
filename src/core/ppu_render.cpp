// The line renderer: one whole scanline per call from the register state
// of that moment, sprites first, then the background around them.
#include <bit>
#include <cstring>

#include "core/console_memory.h"
#include "core/frame_colours.h"
#include "core/mapper_hooks.h"
#include "core/page_tables.h"
#include "core/ppu.h"
#include "core/ppu_tables.h"

std::uint32_t SpriteLimit = 0;
std::uint32_t FullHeight = 0;

namespace {

using namespace ppu_tables;

constexpr std::uint32_t kMargin = kFrameBufferLeftMargin;
constexpr std::uint32_t kBitmapBytes = kFrameBufferWidth / 8;  // one bit per row position, margins included
constexpr std::uint8_t kBlankColour = 0x0F;

// Row positions taken by sprites in front of / behind the background;
// bit 7 of a byte is its leftmost position.
std::uint8_t FrontSprites[kBitmapBytes];
std::uint8_t BehindSprites[kBitmapBytes];

// The 16 positions starting at byte `index`, leftmost in bit 15.
inline std::uint32_t BitmapWindow(const std::uint8_t* bitmap, std::uint32_t index) {
  return (std::uint32_t{bitmap[index]} << 8) | bitmap[index + 1];
}

// Both plane bytes of one pattern row. The page pointer is taken before the
// mapper sees the two addresses, so a bank switch made by the hook applies
// from the next fetch on.
template <bool kHook>
inline const std::uint8_t* FetchPattern(std::uint32_t address) {
  const std::uint8_t* planes = ChrPage[address >> 10].pointer + (address & 0x3FF);
  if constexpr (kHook) {
    MapperPpuAddressHook(static_cast<std::uint16_t>(address));
    MapperPpuAddressHook(static_cast<std::uint16_t>(address + 8));
  }
  return planes;
}

// Ready pixels for 4-pixel halves of a spread pattern row: for each of the
// 8 palettes and each 8-bit group of four 2-bit fields, the four PaletteCache
// values in memory order. Rebuilt for the palettes whose PaletteCache
// entries changed since, checked once per line.
std::uint32_t ColourQuads[8][256];
std::uint8_t QuadsSource[kPaletteCacheSize];
bool QuadsBuilt = false;

constexpr int QuadByteShift(int i) { return std::endian::native == std::endian::little ? 8 * i : 8 * (3 - i); }

void RefreshColourQuads() {
  for (std::uint32_t palette = 0; palette < 8; ++palette) {
    const std::uint8_t* colours = PaletteCache + palette * 4;
    if (QuadsBuilt && std::memcmp(colours, QuadsSource + palette * 4, 4) == 0) continue;
    for (std::uint32_t fields = 0; fields < 256; ++fields) {
      std::uint32_t quad = 0;
      for (int i = 0; i < 4; ++i) quad |= std::uint32_t{colours[(fields >> (6 - 2 * i)) & 3]} << QuadByteShift(i);
      ColourQuads[palette][fields] = quad;
    }
    std::memcpy(QuadsSource + palette * 4, colours, 4);
  }
  QuadsBuilt = true;
}

// Writes the pixels of an 8-pixel run whose bit is set in `opaque`, in the
// colours of `palette` (0-3 background, 4-7 sprites).
inline void PutRun(std::uint8_t* destination, std::uint32_t pixels, std::uint8_t opaque, std::uint32_t palette) {
  const std::uint64_t first = ColourQuads[palette][pixels >> 8];
  const std::uint64_t second = ColourQuads[palette][pixels & 0xFF];
  const std::uint64_t values =
      std::endian::native == std::endian::little ? first | (second << 32) : (first << 32) | second;
  const std::uint64_t keep = kByteMasks[opaque];
  std::uint64_t old;
  std::memcpy(&old, destination, 8);
  old = (old & ~keep) | (values & keep);
  std::memcpy(destination, &old, 8);
}

template <bool kHook>
std::uint8_t DrawSprites(std::uint32_t line, std::uint8_t* row) {
  const std::uint8_t control = CpuMemory[kPpuControl];
  const bool tall = (control & kControlTallSprites) != 0;
  const std::uint32_t height = tall ? 16 : 8;
  const std::uint32_t table8x8 = (control & kControlSpriteTable) ? 0x1000 : 0;
  std::uint8_t result = 0;
  std::uint32_t drawn = 0;
  for (std::uint32_t entry = 0; entry < 64; ++entry) {
    const std::uint8_t* sprite = SpriteMemory + entry * 4;
    std::uint32_t y = line - (sprite[0] + 1u);  // wraps above the sprite's top: not on the line
    if (y >= height) continue;
    const std::uint8_t attributes = sprite[2];
    std::uint32_t tile = sprite[1];
    std::uint32_t table = table8x8;
    if (tall) {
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

    const std::uint8_t* planes = FetchPattern<kHook>(tile * 16 + table + y);
    const std::uint8_t low = planes[0];
    const std::uint8_t high = planes[8];
    std::uint8_t opaque = low | high;
    std::uint32_t pixels;
    if (attributes & 0x40) {
      pixels = kSpreadLowMirrored[low] | kSpreadHighMirrored[high];
      opaque = kBitReverse[opaque];
    } else {
      pixels = kSpreadLow[low] | kSpreadHigh[high];
    }
    if (entry == 0 && opaque != 0) result |= kLineSpriteZero;

    // An earlier sprite's pixels, in front or behind, hide this one's.
    const std::uint32_t x = sprite[3];
    const std::uint32_t shift = 8 - (x & 7);
    const std::uint32_t index = x / 8 + 1;
    const std::uint32_t taken = (BitmapWindow(FrontSprites, index) | BitmapWindow(BehindSprites, index)) >> shift;
    opaque &= static_cast<std::uint8_t>(~taken);
    if (opaque != 0) {
      std::uint8_t* bitmap = (attributes & 0x20) ? BehindSprites : FrontSprites;
      const std::uint32_t claimed = std::uint32_t{opaque} << shift;
      bitmap[index] |= static_cast<std::uint8_t>(claimed >> 8);
      bitmap[index + 1] |= static_cast<std::uint8_t>(claimed);
      PutRun(row + kMargin + x, pixels, opaque, 4 + (attributes & 3));
    }

    if (++drawn == 8) {
      result |= kLineOverflow;
      if (SpriteLimit) break;
    }
  }
  return result;
}

// One horizontal run of tiles of a name-table row. `run` counts the tiles
// drawn before it on this line (its first tile's bitmap byte).
struct TileRun {
  std::uint32_t nameTable;
  std::uint32_t firstTile;
  std::uint32_t count;
  std::uint32_t run;
};

template <bool kHook>
void DrawTileRun(const TileRun& tiles, std::uint32_t coarseY, std::uint32_t patternBase, std::uint8_t* destination) {
  const std::uint32_t fineX = Ppu.fineX & 7;
  const std::uint8_t* nameTable = NameTablePage[tiles.nameTable].pointer;
  const std::uint8_t* tileNumbers = nameTable + coarseY * 32 + tiles.firstTile;
  const std::uint8_t* attributeBytes = nameTable + 960 + (coarseY / 4) * 8 + tiles.firstTile / 4;
  const std::uint32_t rowShift = (coarseY & 2) ? 4 : 0;
  std::uint32_t attribute = (*attributeBytes++ >> rowShift) >> (tiles.firstTile & 2);
  std::uint32_t phase = tiles.firstTile & 3;
  for (std::uint32_t i = 0; i < tiles.count; ++i) {
    const std::uint8_t* planes = FetchPattern<kHook>(tileNumbers[i] * 16u + patternBase);
    const std::uint8_t low = planes[0];
    const std::uint8_t high = planes[8];
    const std::uint32_t front = BitmapWindow(FrontSprites, tiles.run + i) >> fineX;
    const std::uint8_t opaque = static_cast<std::uint8_t>((low | high) & ~front);
    if (opaque != 0) {
      PutRun(destination, kSpreadLow[low] | kSpreadHigh[high], opaque, attribute & 3);
    }
    // Two tiles per attribute quadrant, four per attribute byte; the byte
    // after a run's last tile is never read (it may lie past the page).
    if (phase & 1) attribute >>= 2;
    if (phase == 3 && i + 1 < tiles.count) attribute = *attributeBytes++ >> rowShift;
    phase = (phase + 1) & 3;
    destination += 8;
  }
}

template <bool kHook>
void DrawBackground(std::uint8_t* row) {
  const std::uint32_t v = Ppu.v;
  const std::uint32_t coarseX = v & 31;
  const std::uint32_t coarseY = (v >> 5) & 31;
  const std::uint32_t nameTable = (v >> 10) & 3;
  const std::uint32_t fineY = (v >> 12) & 7;
  const std::uint32_t fineX = Ppu.fineX & 7;
  const std::uint32_t patternBase = ((CpuMemory[kPpuControl] & kControlBackgroundTable) ? 0x1000 : 0) + fineY;
  std::uint8_t* destination = row + kMargin - fineX;
  const std::uint32_t firstCount = 32 - coarseX;
  DrawTileRun<kHook>({nameTable, coarseX, firstCount, 0}, coarseY, patternBase, destination);
  // A scrolled line runs on into the horizontally adjacent name table.
  if (coarseX > 0 || fineX > 0) {
    DrawTileRun<kHook>({nameTable ^ 1, 0, coarseX + 1, firstCount}, coarseY, patternBase, destination + firstCount * 8);
  }
}

// The leftmost 8 pixels when the mask hides background or sprites there.
void ApplyLeftColumn(std::uint8_t mask, std::uint8_t* visible, const std::uint8_t* savedLeft) {
  const std::uint8_t left = mask & (kMaskBackgroundLeft | kMaskSpritesLeft);
  const std::uint8_t blank = ColourTable[kBlankColour];
  if (left == 0) {
    std::memset(visible, blank, 8);
  } else if (left == kMaskSpritesLeft) {
    std::uint64_t saved;
    std::memcpy(&saved, savedLeft, 8);
    const std::uint64_t keep = kByteMasks[FrontSprites[1]];
    const std::uint64_t pixels = (saved & keep) | (std::uint64_t{blank} * 0x0101010101010101ull & ~keep);
    std::memcpy(visible, &pixels, 8);
  }
}

template <bool kHook>
std::uint8_t DrawLine(std::uint32_t line) {
  std::uint8_t* row = FrameBuffer + line * kFrameBufferWidth;
  std::uint8_t* visible = row + kMargin;
  if (!QuadsBuilt || std::memcmp(QuadsSource, PaletteCache, sizeof QuadsSource) != 0) RefreshColourQuads();
  std::memset(visible, PaletteCache[0], 256);
  std::memset(FrontSprites, 0, sizeof FrontSprites);
  std::memset(BehindSprites, 0, sizeof BehindSprites);

  const std::uint8_t mask = CpuMemory[kPpuMask];
  std::uint8_t result = 0;
  if (mask & kMaskSprites) result = DrawSprites<kHook>(line, row);

  std::uint8_t savedLeft[8] = {};
  if (mask & kMaskSpritesLeft) {
    std::memcpy(savedLeft, visible, 8);
  } else {
    FrontSprites[kMargin / 8] = 0;  // the background may cover sprites there
  }

  if (mask & kMaskBackground) {
    DrawBackground<kHook>(row);
    ApplyLeftColumn(mask, visible, savedLeft);
  }

  if (!FullHeight && (line < 8 || line >= kVisibleLines - 8)) std::memset(visible, ColourTable[kBlankColour], 256);
  return result;
}

}  // namespace

std::uint8_t RenderLine(std::uint32_t line) {
  if (line >= kVisibleLines) return 0;
  return MapperPpuAddressHook != nullptr ? DrawLine<true>(line) : DrawLine<false>(line);
}

bool SpriteZeroOnLine(std::uint32_t line) {
  return (CpuMemory[kPpuMask] & kMaskSprites) && line == SpriteMemory[0] + 1u;
}
