// Mapper 114: an MMC3 clone whose ports sit at shuffled addresses and
// whose register numbers are shuffled too (its games select at 0xA000 and
// write bank data at 0xC000; at 0x8000/0x8001 they would switch nothing),
// with two outer registers:
// 0x6000 can replace the MMC3's PRG banks by one fixed 16 or 32 KB bank,
// 0x6001 bit 0 selects the 256 KB half of CHR ROM.
#include <array>

#include "core/memory_map.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mmc3_banks.h"
#include "mappers/mmc3_ports.h"
#include "mappers/mmc3_state.h"

namespace {

enum : int { kPrgOverride, kChrHalf, kBlockSize };
std::array<std::uint8_t, kBlockSize> outer;

// 0x6000: bit 7 replaces the MMC3's PRG by the 16 KB bank in bits 0-3,
// shown at 0x8000 and again at 0xC000; with bit 5 also set the pair of
// 16 KB banks (bit 0 cleared) fills 0x8000-0xFFFF.
void MapPrg(int window, std::uint32_t bank) {
  const std::uint8_t value = outer[kPrgOverride];
  if (!(value & 0x80)) {
    MapMmc3Prg(window, bank);
    return;
  }
  const bool wide = (value & 0x20) != 0;
  const std::uint32_t bank16K = wide ? (value & 0x0E) | (window >> 1) : value & 0x0F;
  MapMmc3Prg(window, bank16K * 2 + (window & 1));
}

void MapChr(int slot, std::uint32_t bank) { MapMmc3Chr(slot, bank + 256u * (outer[kChrHalf] & 1)); }

// Address (on address & 0xE001) -> the MMC3 port it reaches.
constexpr Mmc3PortAddress kPorts[] = {
    {0x8001, Mmc3Port::kMirroring}, {0xA000, Mmc3Port::kSelect}, {0xA001, Mmc3Port::kCounter},
    {0xC000, Mmc3Port::kData},      {0xC001, Mmc3Port::kLatch},  {0xE000, Mmc3Port::kDisable},
    {0xE001, Mmc3Port::kEnable},
};

// Register number written -> MMC3 register meant; the mode bits pass.
constexpr std::uint8_t kRegisterOrder[8] = {0, 3, 1, 5, 6, 7, 2, 4};

void WriteScrambled(std::uint16_t address, std::uint8_t value) {
  const std::uint16_t key = address & 0xE001;
  if (address < 0x8000) {
    WriteCpuMemory(address, value);
    outer[key == 0x6000 ? kPrgOverride : kChrHalf] = value;
    Mmc3UpdateBanks();
    return;
  }
  const Mmc3Port port = FindMmc3Port(kPorts, key);
  if (port == Mmc3Port::kSelect) value = static_cast<std::uint8_t>((value & 0xF8) | kRegisterOrder[value & 7]);
  WriteMmc3Port(port, value);
}

}  // namespace

void SetupMapperScrambledMmc3() {
  InstallMmc3State<outer>();
  SetupMmc3({MapPrg, MapChr, 0x80});
  CpuWriteTable[6] = CpuWriteTable[7] = WriteScrambled;
  InstallCartridgeWriteHandler(WriteScrambled);
}
