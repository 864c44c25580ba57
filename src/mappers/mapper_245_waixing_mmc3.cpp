// Mapper 245: select and data registers; select 0 chooses the 512 KB half
// of PRG that the two 8 KB banks of selects 6 and 7 come from.
#include <array>

#include "core/cartridge.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/register_block.h"
#include "mappers/select_data_registers.h"

namespace {

constexpr std::uint32_t kHalf8KBanks = 64;    // 512 KB
constexpr std::uint32_t kHalf16KBanks = 32;

// The select and the half decide what later data writes do, so they are
// kept in the state block.
enum : int { kSelect, kUpperHalf, kBlockSize };
std::array<std::uint8_t, kBlockSize> waixingRegisters;
static_assert(kSelect == 0, "WriteSelectOrData stores the select in element 0");

void WriteData(std::uint8_t value) {
  switch (waixingRegisters[kSelect] & 7) {
    case 0:
      waixingRegisters[kUpperHalf] = (value >> 1) & 1;
      if (Cart.PrgRomBanks16K > kHalf16KBanks) {
        SetPrg16K(2, waixingRegisters[kUpperHalf] * kHalf16KBanks + kHalf16KBanks - 1);
      }
      break;
    case 6:
    case 7:
      SetPrg8K((waixingRegisters[kSelect] & 7) - 6, waixingRegisters[kUpperHalf] * kHalf8KBanks + (value & 63));
      break;
    default:
      break;
  }
}

}  // namespace

void SetupMapperWaixingMmc3() {
  InstallRegisterBlock<waixingRegisters>();
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteSelectDataNameTables<waixingRegisters, WriteData>);
}
