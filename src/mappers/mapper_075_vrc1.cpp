// Mapper 75: three 8 KB PRG registers and two 4 KB CHR registers whose
// fifth bit comes from the control register at 0x9000.
#include <array>

#include "core/cartridge.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/register_block.h"

namespace {

// The state block: the high bit and the low bits of each CHR bank.
enum : int { kChr0High, kChr1High, kChr0Low, kChr1Low, kBlockSize };
std::array<std::uint8_t, kBlockSize> chrBits;

void MapChr() {
  SetChr4K(0, chrBits[kChr0High] * 16 + chrBits[kChr0Low]);
  SetChr4K(4, chrBits[kChr1High] * 16 + chrBits[kChr1Low]);
}

void WriteVrc1(std::uint16_t address, std::uint8_t value) {
  switch (address >> 12) {
    case 0x8: SetPrg8K(0, value); break;
    case 0x9:
      chrBits[kChr0High] = (value >> 1) & 1;
      chrBits[kChr1High] = (value >> 2) & 1;
      if (!Cart.FourScreen) MapChr();
      break;
    case 0xA: SetPrg8K(1, value); break;
    case 0xC: SetPrg8K(2, value); break;
    case 0xE:
      chrBits[kChr0Low] = value & 15;
      MapChr();
      break;
    case 0xF:
      chrBits[kChr1Low] = value & 15;
      MapChr();
      break;
    default: break;
  }
}

}  // namespace

void SetupMapperVrc1() {
  InstallRegisterBlock<chrBits>();
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteVrc1);
}
