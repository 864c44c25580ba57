// Mapper 78: 16 KB PRG at 0x8000, 8 KB CHR, and a name-table bit whose
// meaning depends on the board's wiring (the header's four-screen bit).
#include "core/cartridge.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mirroring_choice.h"

namespace {

void WriteJalecoJf16(std::uint16_t, std::uint8_t value) {
  SetPrg16K(0, value & 15);
  SetChr8K(value >> 4);
  if (Cart.FourScreen) {
    SetMirrorHorizontalOrVertical(!(value & 8));
  } else {
    SetMirrorSingle(!(value & 8));
  }
}

}  // namespace

void SetupMapperJalecoJf16() {
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteJalecoJf16);
}
