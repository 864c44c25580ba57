// Mapper 97: the last 16 KB sit at 0x8000 and any write selects the 16 KB
// bank at 0xC000.
#include "core/cartridge.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mirroring_choice.h"

namespace {

void WriteIremTamS1(std::uint16_t, std::uint8_t value) {
  SetPrg16K(2, value);
  SetMirrorHorizontalOrVertical(!(value & 0x80));
}

}  // namespace

void SetupMapperIremTamS1() {
  if (Cart.PrgRomBanks16K != 0) SetPrg16K(0, Cart.PrgRomBanks16K - 1);
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteIremTamS1);
}
