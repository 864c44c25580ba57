// Mapper 32: two 8 KB PRG registers, a mode register that moves the first
// one between 0x8000 and 0xC000, and eight 1 KB CHR registers.
#include <array>

#include "core/cartridge.h"
#include "mappers/bank_helpers.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mirroring_choice.h"
#include "mappers/register_block.h"

namespace {

// The first PRG register and the mode decide later PRG writes, so they go
// into the state block; without them a loaded state would put the next
// bank in the wrong window.
enum : int { kPrg0, kMode, kBlockSize };
std::array<std::uint8_t, kBlockSize> g101Registers;

void MapPrg0() {
  const bool swapped = g101Registers[kMode] & 2;
  SetPrg8K(swapped ? 2 : 0, g101Registers[kPrg0]);
  SetPrg8K(swapped ? 0 : 2, Prg8KBankFromEnd(2));
}

void WriteG101(std::uint16_t address, std::uint8_t value) {
  if (Cart.FourScreen) SetMirrorSingleLow();
  if (address == 0x8000 || address == 0x8FFF) {
    g101Registers[kPrg0] = value;
    MapPrg0();
  } else if (address == 0x9000 || address == 0x9FFF) {
    g101Registers[kMode] = value;
    MapPrg0();
    SetMirrorHorizontalOrVertical(value & 1);
  } else if (address == 0xA000 || address == 0xAFFF) {
    SetPrg8K(1, value);
  } else if ((address & 0xFFF8) == 0xB000 || (address & 0xFFF8) == 0xBFF0) {
    SetChr1K(address & 7, value);
  }
}

}  // namespace

void SetupMapperIremG101() {
  InstallRegisterBlock<g101Registers>();
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteG101);
}
