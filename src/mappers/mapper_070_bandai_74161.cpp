// Mapper 70: 16 KB PRG at 0x8000, 8 KB CHR, and a name-table bit whose
// meaning depends on how the board is wired (the header's four-screen bit).
#include "core/cartridge.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mirroring_choice.h"

namespace {

void WriteBandai74161(std::uint16_t, std::uint8_t value) {
  SetPrg16K(0, (value >> 4) & 7);
  SetChr8K(value & 15);
  if (Cart.FourScreen) {
    SetMirrorHorizontalOrVertical(value & 0x80);
  } else {
    SetMirrorSingle(value & 0x80);
  }
}

}  // namespace

void SetupMapperBandai74161() {
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteBandai74161);
}
