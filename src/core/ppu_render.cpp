// The line renderer: one whole scanline per call from the register state
// of that moment. The sprites are drawn first into a line of their own,
// then the background straight into the frame buffer, 8 pixels a store,
// and the sprite pixels laid over it where they show.
#include <bit>
#include <cstring>

#include "core/console_memory.h"
#include "core/frame_colours.h"
#include "core/mapper_hooks.h"
#include "core/page_tables.h"
#include "core/ppu.h"
#include "core/ppu_sprite_lines.h"
#include "core/ppu_sprite_row.h"
#include "core/ppu_tables.h"

std::uint32_t SpriteLimit = 0;
std::uint32_t FullHeight = 0;

namespace {

using namespace ppu_tables;

constexpr std::uint32_t kMargin = kFrameBufferLeftMargin;
constexpr std::uint32_t kBitmapBytes = kFrameBufferWidth / 8;  // one bit per row position, margins included
constexpr std::uint8_t kBlankColour = 0x0F;

// The line's sprite pixels, drawn apart from the row and laid over the
// background afterwards: their colours at their row positions, and which
// positions they take, those in front of the background and all of them
// (bit 7 of a bitmap byte is its leftmost position). SpriteChunks has bit
// k set when byte k of the bitmaps is not zero.
std::uint8_t SpriteRow[kFrameBufferWidth];
std::uint8_t FrontSprites[kBitmapBytes];
std::uint8_t AnySprites[kBitmapBytes];
std::uint64_t SpriteChunks = ~std::uint64_t{0};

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
// 8 palettes and each 8-bit group of four 2-bit fields, the four frame
// buffer values in memory order. Pixel value 0 of a background palette is
// the backdrop (palette entry 0), so a background row can be stored whole;
// sprites never store their pixel value 0. Rebuilt for the palettes whose
// colours changed, checked once per line.
std::uint32_t ColourQuads[8][256];
std::uint8_t QuadsSource[kPaletteCacheSize];  // the colours each palette's quads hold
std::uint8_t SeenPaletteCache[kPaletteCacheSize];
bool QuadsBuilt = false;

constexpr int QuadByteShift(int i) { return std::endian::native == std::endian::little ? 8 * i : 8 * (3 - i); }

void RefreshColourQuads() {
  std::uint8_t source[kPaletteCacheSize];
  std::memcpy(source, PaletteCache, sizeof source);
  for (std::uint32_t palette = 1; palette < 4; ++palette) source[palette * 4] = PaletteCache[0];
  for (std::uint32_t palette = 0; palette < 8; ++palette) {
    const std::uint8_t* colours = source + palette * 4;
    if (QuadsBuilt && std::memcmp(colours, QuadsSource + palette * 4, 4) == 0) continue;
    for (std::uint32_t fields = 0; fields < 256; ++fields) {
      std::uint32_t quad = 0;
      for (int i = 0; i < 4; ++i) quad |= std::uint32_t{colours[(fields >> (6 - 2 * i)) & 3]} << QuadByteShift(i);
      ColourQuads[palette][fields] = quad;
    }
    std::memcpy(QuadsSource + palette * 4, colours, 4);
  }
  std::memcpy(SeenPaletteCache, PaletteCache, sizeof SeenPaletteCache);
  QuadsBuilt = true;
}

// The eight frame-buffer values of a spread pattern row in the palette
// whose ColourQuads are `quads`, pixel 0 first in memory.
inline std::uint64_t RunColours(std::uint32_t pixels, const std::uint32_t* quads) {
  const std::uint64_t first = quads[pixels >> 8];
  const std::uint64_t second = quads[pixels & 0xFF];
  return std::endian::native == std::endian::little ? first | (second << 32) : (first << 32) | second;
}

// Writes the pixels of an 8-pixel run whose bit is set in `keep` (bit 7 =
// pixel 0).
inline void PutMasked(std::uint8_t* destination, std::uint64_t values, std::uint8_t keep) {
  const std::uint64_t bytes = kByteMasks[keep];
  std::uint64_t old;
  std::memcpy(&old, destination, 8);
  old = (old & ~bytes) | (values & bytes);
  std::memcpy(destination, &old, 8);
}

// Draws the line's sprites into SpriteRow in priority order, each pixel
// taken by the first sprite opaque there, and marks them in the bitmaps.
template <bool kHook>
std::uint8_t DrawSprites(std::uint32_t line) {
  const std::uint8_t control = CpuMemory[kPpuControl];
  const std::uint32_t height = (control & kControlTallSprites) ? 16 : 8;
  const SpriteLineList& onLine = SpritesOnLine(line, height);
  std::uint8_t result = 0;
  std::uint32_t drawn = onLine.count;
  if (drawn >= 8) {
    result |= kLineOverflow;
    if (SpriteLimit) drawn = 8;
  }
  for (std::uint32_t n = 0; n < drawn; ++n) {
    const std::uint32_t entry = onLine.entries[n];
    const std::uint8_t* sprite = SpriteMemory + entry * 4;
    const std::uint8_t attributes = sprite[2];
    const std::uint8_t* planes = FetchPattern<kHook>(SpriteRowAddress(sprite, line - (sprite[0] + 1u), control));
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
    opaque &= static_cast<std::uint8_t>(~(BitmapWindow(AnySprites, index) >> shift));
    if (opaque != 0) {
      const std::uint32_t claimed = std::uint32_t{opaque} << shift;
      AnySprites[index] |= static_cast<std::uint8_t>(claimed >> 8);
      AnySprites[index + 1] |= static_cast<std::uint8_t>(claimed);
      if (!(attributes & 0x20)) {
        FrontSprites[index] |= static_cast<std::uint8_t>(claimed >> 8);
        FrontSprites[index + 1] |= static_cast<std::uint8_t>(claimed);
      }
      PutMasked(SpriteRow + kMargin + x, RunColours(pixels, ColourQuads[4 + (attributes & 3)]), opaque);
      SpriteChunks |= std::uint64_t{3} << index;
    }
  }
  return result;
}

// Which pixels of the line's background tiles have values 1-3: entry j
// holds tile j - 1's, and the entries around the tiles are 0.
using TileOpaque = std::uint32_t[kBitmapBytes + 1];

// Which pixels of bitmap byte k (row positions 8k to 8k+7) the background
// covers with values 1-3, the tiles starting `fineX` pixels left of a
// byte.
inline std::uint32_t OpaqueAt(const TileOpaque& opaque, std::uint32_t k, std::uint32_t fineX) {
  return ((opaque[k] << 8 | opaque[k + 1]) >> (8 - fineX)) & 0xFF;
}

// The background's pattern table at the line's fine Y: its address, and
// (when no mapper watches the fetches, so no bank can change mid-line)
// the row of tile 0 in each of its four 1 KB pages.
struct PatternTable {
  std::uint32_t base;
  const std::uint8_t* pages[4];
};

// Stores `count` tiles of name-table row `coarseY` from column `column` on,
// in fetch order, whole at `destination` on (pixel value 0 in the backdrop
// colour), and their opaque pixels at `opaque` on.
template <bool kHook>
inline void DrawTiles(const std::uint8_t* nameTable, std::uint32_t column, std::uint32_t count, std::uint32_t coarseY,
                      const PatternTable& patterns, std::uint8_t* destination, std::uint32_t* opaque) {
  const std::uint8_t* tileNumbers = nameTable + coarseY * 32;
  const std::uint8_t* attributes = nameTable + 960 + (coarseY / 4) * 8;
  const std::uint32_t rowShift = (coarseY & 2) ? 4 : 0;
  const std::uint64_t backdrop = std::uint64_t{PaletteCache[0]} * 0x0101010101010101ull;
  // Two tiles per attribute quadrant, four per attribute byte; no byte past
  // the last tile is read (it may lie past the page).
  auto quadsOf = [&](std::uint32_t x) { return ColourQuads[(attributes[x / 4] >> (rowShift | (x & 2))) & 3]; };
  const std::uint32_t* quads = quadsOf(column);
  for (const std::uint32_t end = column + count;;) {
    const std::uint32_t tile = tileNumbers[column];
    const std::uint8_t* planes = kHook ? FetchPattern<true>(tile * 16 + patterns.base)
                                       : patterns.pages[tile / 64] + (tile % 64) * 16;
    const std::uint8_t low = planes[0];
    const std::uint8_t high = planes[8];
    const std::uint32_t pixels = low | high;
    const std::uint64_t colours = pixels == 0 ? backdrop : RunColours(kSpreadLow[low] | kSpreadHigh[high], quads);
    std::memcpy(destination, &colours, 8);
    *opaque++ = pixels;
    destination += 8;
    if (++column == end) break;
    if ((column & 1) == 0) quads = quadsOf(column);
  }
}

// Copies the pixels of an 8-pixel run whose bit is set in `keep` from `source`.
inline void CopyMasked(std::uint8_t* chunk, const std::uint8_t* source, std::uint32_t keep) {
  std::uint64_t values;
  std::memcpy(&values, source, 8);
  PutMasked(chunk, values, static_cast<std::uint8_t>(keep));
}

// Draws the whole visible width of background into the row, the margins
// getting only its opaque pixels, and notes those in `opaque`.
template <bool kHook>
void DrawBackground(std::uint8_t* row, TileOpaque& opaque) {
  const std::uint32_t v = Ppu.v;
  const std::uint32_t coarseX = v & 31;
  const std::uint32_t coarseY = (v >> 5) & 31;
  const std::uint32_t nameTable = (v >> 10) & 3;
  const std::uint32_t fineY = (v >> 12) & 7;
  const std::uint32_t fineX = Ppu.fineX & 7;
  PatternTable patterns;
  patterns.base = ((CpuMemory[kPpuControl] & kControlBackgroundTable) ? 0x1000 : 0) + fineY;
  if constexpr (!kHook) {
    for (std::uint32_t page = 0; page < 4; ++page) {
      patterns.pages[page] = ChrPage[patterns.base / 1024 + page].pointer + fineY;
    }
  }
  std::uint8_t margins[16];
  std::memcpy(margins, row, 8);
  std::memcpy(margins + 8, row + kFrameBufferWidth - 8, 8);

  std::uint8_t* destination = row + kMargin - fineX;
  const std::uint32_t firstCount = 32 - coarseX;
  opaque[0] = 0;
  DrawTiles<kHook>(NameTablePage[nameTable].pointer, coarseX, firstCount, coarseY, patterns, destination, opaque + 1);
  // A scrolled line runs on into the horizontally adjacent name table and
  // takes 33 tiles, the first and last partly in the margins.
  std::uint32_t count = 32;
  if (coarseX > 0 || fineX > 0) {
    DrawTiles<kHook>(NameTablePage[nameTable ^ 1].pointer, 0, coarseX + 1, coarseY, patterns,
                     destination + firstCount * 8, opaque + 1 + firstCount);
    count = 33;
  }
  for (std::uint32_t j = count + 1; j <= kBitmapBytes; ++j) opaque[j] = 0;

  constexpr std::uint32_t kLastChunk = kBitmapBytes - 1;
  CopyMasked(row, margins, ~OpaqueAt(opaque, 0, fineX));
  CopyMasked(row + kLastChunk * 8, margins + 8, ~OpaqueAt(opaque, kLastChunk, fineX));
}

// Lays the sprite pixels over the row: front ones everywhere, the others
// where the background is transparent.
void PutSprites(std::uint8_t* row, const TileOpaque& opaque, std::uint32_t fineX) {
  for (std::uint64_t chunks = SpriteChunks; chunks != 0; chunks &= chunks - 1) {
    const std::uint32_t k = static_cast<std::uint32_t>(std::countr_zero(chunks));
    const std::uint32_t shown = FrontSprites[k] | (AnySprites[k] & ~OpaqueAt(opaque, k, fineX));
    if (shown != 0) CopyMasked(row + k * 8, SpriteRow + k * 8, shown);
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
  if (!QuadsBuilt || std::memcmp(SeenPaletteCache, PaletteCache, sizeof SeenPaletteCache) != 0) RefreshColourQuads();
  if (SpriteChunks != 0) {
    std::memset(FrontSprites, 0, sizeof FrontSprites);
    std::memset(AnySprites, 0, sizeof AnySprites);
    SpriteChunks = 0;
  }

  const std::uint8_t mask = CpuMemory[kPpuMask];
  std::uint8_t result = 0;
  if (mask & kMaskSprites) result = DrawSprites<kHook>(line);
  if (!(mask & kMaskSpritesLeft)) FrontSprites[kMargin / 8] = 0;  // the background may cover sprites there

  TileOpaque opaque;
  std::uint32_t fineX = 0;
  if (mask & kMaskBackground) {
    DrawBackground<kHook>(row, opaque);
    fineX = Ppu.fineX & 7;
  } else {
    std::memset(visible, PaletteCache[0], 256);
    std::memset(opaque, 0, sizeof opaque);
  }
  PutSprites(row, opaque, fineX);
  if (mask & kMaskBackground) ApplyLeftColumn(mask, visible, SpriteRow + kMargin);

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
