// Mapper 115: an MMC3 clone with two outer registers: 0x6000 bit 7 shows
// one 16 KB bank at both 0x8000 and 0xC000 in place of the MMC3's PRG
// banks, 0x6001 bit 0 selects the 256 KB half of CHR ROM. Its counter
// latch also loads an idle counter and its disable port reloads it.
#include <array>

#include "core/cartridge.h"
#include "core/memory_map.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mmc3_banks.h"
#include "mappers/mmc3_ports.h"
#include "mappers/mmc3_state.h"

namespace {

enum : int { kPrgOverride, kChrHalf, kBlockSize };
std::array<std::uint8_t, kBlockSize> outer;

// While the override is off the MMC3's own layout shows, so clearing bit 7
// brings back the banks the MMC3 registers hold now.
void MapPrg(int window, std::uint32_t bank) {
  const std::uint8_t value = outer[kPrgOverride];
  if ((value & 0x80) && Cart.PrgRomBanks16K != 0) {
    MapMmc3Prg(window, (value % Cart.PrgRomBanks16K) * 2 + (window & 1));
  } else {
    MapMmc3Prg(window, bank);
  }
}

void MapChr(int slot, std::uint32_t bank) { MapMmc3Chr(slot, bank + 256u * (outer[kChrHalf] & 1)); }

void WriteOuter(std::uint16_t address, std::uint8_t value) {
  WriteCpuMemory(address, value);
  if (address != 0x6000 && address != 0x6001) return;
  outer[address == 0x6000 ? kPrgOverride : kChrHalf] = value;
  Mmc3UpdateBanks();
}

void WriteKasheng(std::uint16_t address, std::uint8_t value) {
  WriteMmc3Port(WithEagerCounter(DecodeMmc3Port(address)), value);
}

}  // namespace

void SetupMapperKasheng() {
  InstallMmc3State<outer>();
  SetupMmc3({MapPrg, MapChr, 0x80});
  CpuWriteTable[6] = WriteOuter;
  InstallCartridgeWriteHandler(WriteKasheng);
}
