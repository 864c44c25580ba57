#pragma once
// The picture processor: scroll and address state, video memory writes and
// the line renderer. The register bytes control (0x2000), mask (0x2001),
// status (0x2002) and the OAM address (0x2003) live in CpuMemory at their
// own addresses, so whatever saves CpuMemory saves them too.
#include <cstdint>

constexpr std::uint16_t kPpuControl = 0x2000;
constexpr std::uint16_t kPpuMask = 0x2001;
constexpr std::uint16_t kPpuStatus = 0x2002;
constexpr std::uint16_t kOamAddress = 0x2003;

// control bits
constexpr std::uint8_t kControlIncrement32 = 0x04;
constexpr std::uint8_t kControlSpriteTable = 0x08;
constexpr std::uint8_t kControlBackgroundTable = 0x10;
constexpr std::uint8_t kControlTallSprites = 0x20;
constexpr std::uint8_t kControlNmi = 0x80;
// mask bits
constexpr std::uint8_t kMaskBackgroundLeft = 0x02;
constexpr std::uint8_t kMaskSpritesLeft = 0x04;
constexpr std::uint8_t kMaskBackground = 0x08;
constexpr std::uint8_t kMaskSprites = 0x10;
// status bits
constexpr std::uint8_t kStatusOverflow = 0x20;
constexpr std::uint8_t kStatusSpriteZeroHit = 0x40;
constexpr std::uint8_t kStatusVblank = 0x80;

// RenderLine result bits: sprite 0 has an opaque pixel on the line (any
// of bits 0-6 counts), 8 or more sprites were on the line.
constexpr std::uint8_t kLineSpriteZero = 0x01;
constexpr std::uint8_t kLineOverflow = 0x80;

constexpr std::uint32_t kVisibleLines = 240;
constexpr std::uint32_t kLinesPerFrame = 262;

struct PpuState {
  std::uint16_t v = 0;  // rendering address: coarse X 0-4, coarse Y 5-9, name table 10-11, fine Y 12-14
  std::uint16_t t = 0;  // temporary address written by 0x2000, 0x2005 and 0x2006
  std::uint8_t fineX = 0;
  std::uint32_t writeToggle = 0;  // second write of 0x2005/0x2006 next
  std::uint8_t addressHigh = 0;   // first byte written to 0x2006
  std::int32_t vramAddress = 0;   // 0x2007's address; rendering never moves it
  std::uint8_t readBuffer = 0;    // the delayed 0x2007 read value
  std::int32_t readOverride = -1;  // set by a mapper: 0x2007 reads return it instead of readBuffer
};

extern PpuState Ppu;
extern std::uint32_t Scanline;     // 0-261, advanced by the frame loop
extern std::uint32_t VblankState;  // 0 before VBlank, 1 flag raised, 2 after the NMI line (frame loop)

// Options of the play window or the preview.
extern std::uint32_t SpriteLimit;  // at most 8 sprites drawn on a line
extern std::uint32_t FullHeight;   // 0: lines 0-7 and 232-239 drawn black (a 256x224 picture)

// Power-on part: palette cache cleared; v, t, write toggle and scanline 0;
// no mapper read override.
void ResetPpu();

// PPU-side write (0x2007 and loaders), with the palette rules and the
// mapper's address hook.
void WriteVideoMemory(std::uint32_t address, std::uint8_t value);
// PPU-side read of the byte at address (mod 0x4000), as 0x2007 buffers it.
std::uint8_t ReadVideoMemory(std::uint32_t address);

// Scroll updates around each drawn line, and at every frame start.
void StartFrame();
void StartLine();
void EndLine();

// The end of line `line`, drawn or skipped: while rendering is on, the
// sprite fetch of a visible line (0-239) or the pre-render line (261) sets
// the OAM address to 0, so uploads through 0x2004 that never write 0x2003
// start at entry 0 every frame.
void EndLineSpriteFetch(std::uint32_t line);

// Draws visible line `line` into FrameBuffer and returns the line flags.
std::uint8_t RenderLine(std::uint32_t line);
// What RenderLine(line) would return, without drawing: for frames that are
// run but never looked at. Only for mappers without a pattern-fetch hook
// (those see every fetch of a drawn line).
std::uint8_t LineFlagsWithoutDrawing(std::uint32_t line);
// The sprite-0 test of lines that are skipped.
bool SpriteZeroOnLine(std::uint32_t line);

// After a state load: page pointers from their (source, offset) pairs and
// PaletteCache from palette memory.
void RefreshAfterStateLoad();
