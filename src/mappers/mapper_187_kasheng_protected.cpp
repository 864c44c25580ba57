// Mapper 187: an MMC3 clone with a PRG override register at 0x5000, a
// protection value read back at 0x5000, and fixed PRG layouts chosen
// through 0x8003. The fixed layouts name offsets of a 256 KB image; a
// smaller image gets those banks modulo its size.
#include <array>

#include "core/cartridge.h"
#include "core/memory_map.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mmc3_banks.h"
#include "mappers/mmc3_ports.h"
#include "mappers/mmc3_state.h"

namespace {

enum : int { kOverride, kProtection, kLast8003, kBlockSize };
std::array<std::uint8_t, kBlockSize> outer;

using PrgLayout = std::array<std::uint32_t, 4>;  // 8 KB banks at 0x8000-0xE000

void MapLayout(const PrgLayout& banks) {
  for (int w = 0; w < 4; ++w) SetPrg8K(w, banks[w]);
}

// CHR registers 0 and 1 come from the upper 256 KB of a larger CHR ROM.
void MapChr(int slot, std::uint32_t bank) {
  const bool twoKSlot = (slot < 4) == ((Mmc3.select & 0x80) == 0);
  if (twoKSlot && Cart.ChrRomBanks8K > 32) bank += 256;
  MapMmc3Chr(slot, bank);
}

void WriteLow(std::uint16_t address, std::uint8_t value) {
  WriteCpuMemory(address, value);
  if (address == 0x5000) {
    outer[kOverride] = value;
    if (value == 0xE0) MapLayout({0, 1, 2, 3});
    if (value == 0xEE) MapLayout({12, 13, 14, 15});  // offsets 0x18000-0x1FFFF
  } else if (address == 0x5001) {
    if (outer[kOverride] == 0) MapLayout({28, 29, 30, 31});  // offsets 0x38000-0x3FFFF
  } else if (address == 0x5080) {
    static constexpr std::uint8_t kAnswers[4] = {0x83, 0x83, 0x42, 0x00};
    outer[kProtection] = kAnswers[value & 3];
  }
}

std::uint8_t ReadLow(std::uint16_t address) { return address == 0x5000 ? outer[kProtection] : ReadPage(address); }

void WriteSpecial(std::uint8_t value) {
  outer[kLast8003] = value;
  if (value == 0x06) MapLayout({30, 31, 31, 31});  // 0x3C000, then 0x3E000
  if (value == 0x28) MapLayout({31, 31, 23, 31});  // 0x3E000, 0x3E000, 0x2E000, 0x3E000
  if (value == 0x2A) MapLayout({31, 15, 23, 31});  // 0x3E000, 0x1E000, 0x2E000, 0x3E000
}

// Address & 0xE003 -> port; 0x8003 is the board's own.
constexpr Mmc3PortAddress kPorts[] = {
    {0x8000, Mmc3Port::kSelect},  {0x8001, Mmc3Port::kData},    {0xA000, Mmc3Port::kMirroring},
    {0xC000, Mmc3Port::kCounter}, {0xC002, Mmc3Port::kCounter}, {0xC001, Mmc3Port::kLatch},
    {0xC003, Mmc3Port::kLatch},   {0xE000, Mmc3Port::kDisable}, {0xE002, Mmc3Port::kDisable},
    {0xE001, Mmc3Port::kEnable},  {0xE003, Mmc3Port::kEnable},
};

void WriteProtected(std::uint16_t address, std::uint8_t value) {
  const std::uint16_t key = address & 0xE003;
  if (key == 0x8003) {
    WriteSpecial(value);
    return;
  }
  switch (const Mmc3Port port = FindMmc3Port(kPorts, key)) {
    case Mmc3Port::kSelect:
      // While 0x5000 holds an override, its PRG layout stays in place.
      Mmc3.select = value;
      if (outer[kOverride] == 0) Mmc3UpdatePrg(value & 0x40);
      Mmc3UpdateChr(value & 0x80);
      break;
    case Mmc3Port::kData:
      if (outer[kOverride] != 0 && outer[kLast8003] != 0x06) break;
      WriteMmc3Port(port, value);
      break;
    default:
      WriteMmc3Port(port, value);
      break;
  }
}

}  // namespace

void SetupMapperKashengProtected() {
  InstallMmc3State<outer>();
  SetupMmc3({MapMmc3Prg, MapChr, 0x80});
  CpuReadTable[5] = ReadLow;
  CpuWriteTable[5] = WriteLow;
  InstallCartridgeWriteHandler(WriteProtected);
}
