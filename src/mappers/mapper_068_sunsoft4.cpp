// Mapper 68: four 2 KB CHR banks, a 16 KB PRG bank, and name tables that
// can be filled from the upper 128 KB of CHR ROM.
#include <array>
#include <cstring>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/register_block.h"

namespace {

constexpr std::uint8_t kChrNameTables = 0x10;  // 0xE000 bit 4

// The state block: the last 0xE000 value.
std::array<std::uint8_t, 1> controlRegister;

// The name tables are copied, not mapped. The page is 1 KB bank (value |
// 0x80): on a 256 KB image the page at 0x20000 + value x 0x400 for values
// below 0x80. It is reduced by the bank count like every bank number, so a
// value past the end of the image (0x80 and up, or any value on a smaller
// image) still copies from inside it.
void CopyNameTable(int page, std::uint8_t value) {
  const std::uint32_t banks1K = Cart.ChrRomBanks8K * 8;
  if (ChrRom == nullptr || banks1K == 0) return;
  const std::uint32_t bank = (0x80u | value) % banks1K;
  std::memcpy(PpuMemory + 0x2000 + page * 0x400, ChrRom + bank * 0x400, 0x400);
}

void SetLayout(std::uint8_t value) {
  static constexpr void (*kLayouts[4])() = {SetMirrorVertical, SetMirrorHorizontal, SetMirrorSingleLow,
                                             SetMirrorSingleHigh};
  kLayouts[value & 3]();
}

void WriteSunsoft4(std::uint16_t address, std::uint8_t value) {
  switch (address >> 12) {
    case 0x8: SetChr2K(0, value); break;
    case 0x9: SetChr2K(2, value); break;
    case 0xA: SetChr2K(4, value); break;
    case 0xB: SetChr2K(6, value); break;
    case 0xC:
      if (controlRegister[0] & kChrNameTables) CopyNameTable(0, value);
      break;
    case 0xD:
      if (controlRegister[0] & kChrNameTables) CopyNameTable(1, value);
      break;
    case 0xE:
      controlRegister[0] = value;
      SetLayout(value);
      break;
    default:
      SetPrg16K(0, value);
      break;
  }
}

}  // namespace

void SetupMapperSunsoft4() {
  InstallRegisterBlock<controlRegister>();
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteSunsoft4);
}
