// Mapper 88: select and data registers; the 2 KB CHR banks come from the
// first 64 KB of CHR ROM and the 1 KB banks from the second.
#include <array>

#include "core/cartridge.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mirroring_choice.h"
#include "mappers/register_block.h"
#include "mappers/select_data_registers.h"

namespace {

std::array<std::uint8_t, 1> selectRegister;  // the state block

void WriteData(std::uint8_t value) {
  const int reg = selectRegister[0] & 7;
  if (reg <= 1) {
    SetChr2K(reg * 2, (value & 0x3F) >> 1);
  } else if (reg <= 5) {
    SetChr1K(reg + 2, 0x40 | (value & 0x3F));
  } else {
    SetPrg8K(reg - 6, value);
  }
}

void WriteNamcot3443(std::uint16_t address, std::uint8_t value) {
  // Boards wired for it (the four-screen bit) take one-screen name tables
  // from bit 6 of every write.
  if (Cart.FourScreen) SetMirrorSingle(!(value & 0x40));
  WriteSelectOrData<selectRegister, WriteData>(address, value);
}

}  // namespace

void SetupMapperNamcot3443() {
  InstallRegisterBlock<selectRegister>();
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteNamcot3443);
}
