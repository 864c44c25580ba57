// Mapper 15: four PRG modes, one per register address 0x8000-0x8003.
#include "core/cartridge.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mirroring_choice.h"

namespace {

void Write100In1(std::uint16_t address, std::uint8_t value) {
  if (address > 0x8003 || Cart.PrgRomBanks16K == 0) return;
  const std::uint32_t bank = (value & 63) % Cart.PrgRomBanks16K;
  switch (address) {
    case 0x8000:
      // 32 KB from bank b: the second half wraps to bank 0 when b is the
      // last bank, so the windows never leave the image.
      SetPrg16K(0, bank);
      SetPrg16K(2, bank + 1);
      SetMirrorHorizontalOrVertical(value & 0x40);
      break;
    case 0x8001:
      SetPrg16K(2, bank);
      break;
    case 0x8002: {
      const std::uint32_t bank8K = bank * 2 + (value >> 7);
      for (int window = 0; window < 4; ++window) SetPrg8K(window, bank8K);
      break;
    }
    case 0x8003:
      SetPrg16K(2, bank);
      SetMirrorHorizontalOrVertical(value & 0x40);
      break;
    default:
      break;
  }
}

}  // namespace

void SetupMapper100In1() {
  SetPrg32K(0);
  MapDefaultChr();
  InstallCartridgeWriteHandler(Write100In1);
}
