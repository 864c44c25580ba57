// Mapper 251: an MMC3 multicart with 2 MB of writable CHR and four outer
// registers that confine the MMC3's banks to one game (bank AND mask, then
// OR base), as on the GA23C multicart chip. Writing 0xA001 with bit 7 set
// opens the outer registers and points at the first; while open, each
// write to 0x6000-0x7FFF goes to the next of them, round. Register 3 bit 6
// locks them until power-off, so a game's own RAM writes cannot move it.
//   0: CHR OR, 1 KB bank bits 0-7
//   1: PRG OR, 8 KB bank bits 0-7
//   2: bits 0-3 how many CHR bank bits the MMC3 keeps (8-15: 1-8 bits,
//      below 8: none); bits 4-7 CHR OR bits 8-11; bits 6-7 PRG OR bits 8-9
//   3: bits 0-5 inverted PRG AND mask (0: the MMC3 keeps 6 bits); bit 6 lock
// The 2 MB of pattern memory (loaded from the image) is RAM: pattern writes
// land in it and the state block carries all of it after the registers.
#include <array>
#include <cstring>
#include <vector>

#include "core/console_memory.h"
#include "core/memory_map.h"
#include "core/state_stream.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mmc3_banks.h"
#include "mappers/mmc3_ports.h"
#include "mappers/mmc3_state.h"

namespace {

enum : int { kChrOr, kPrgOr, kChrMaskAndHigh, kPrgMaskAndLock, kNext, kOpen, kBlockSize };
std::array<std::uint8_t, kBlockSize> outer;

bool Locked() { return (outer[kPrgMaskAndLock] & 0x40) != 0; }

void MapPrg(int window, std::uint32_t bank) {
  const std::uint32_t keep = ~outer[kPrgMaskAndLock] & 0x3Fu;
  const std::uint32_t base = outer[kPrgOr] | ((outer[kChrMaskAndHigh] & 0xC0u) << 2);
  MapMmc3Prg(window, (bank & keep) | base);
}

void MapChr(int slot, std::uint32_t bank) {
  const std::uint32_t bits = outer[kChrMaskAndHigh] & 0x0F;
  const std::uint32_t keep = bits >= 8 ? 0xFFu >> (15 - bits) : 0;
  const std::uint32_t base = outer[kChrOr] | ((outer[kChrMaskAndHigh] & 0xF0u) << 4);
  MapMmc3Chr(slot, (bank & keep) | base);
}

void WriteOuter(std::uint16_t address, std::uint8_t value) {
  WriteCpuMemory(address, value);
  if (!outer[kOpen] || Locked()) return;
  outer[outer[kNext] & 3] = value;
  outer[kNext] = (outer[kNext] + 1) & 3;
  Mmc3UpdateBanks();
}

void WriteOpen(std::uint8_t value) {
  outer[kOpen] = (value >> 7) & 1;
  if (outer[kOpen]) outer[kNext] = 0;
}

constexpr Mmc3PortAddress kPorts[] = {
    {0x8000, Mmc3Port::kSelect},  {0x8800, Mmc3Port::kSelect},  {0x8001, Mmc3Port::kData},
    {0x8801, Mmc3Port::kData},    {0xA000, Mmc3Port::kMirroring}, {0xC000, Mmc3Port::kCounter},
    {0xC001, Mmc3Port::kLatch},   {0xE000, Mmc3Port::kDisable}, {0xE002, Mmc3Port::kDisable},
    {0xE001, Mmc3Port::kEnable},  {0xE003, Mmc3Port::kEnable},
};

void WriteMulticart(std::uint16_t address, std::uint8_t value) {
  if (address == 0xA001) {
    WriteOpen(value);
  } else {
    WriteMmc3Port(FindMmc3Port(kPorts, address), value);
  }
}

void SaveMulticart(StateWriter& out) {
  SaveMmc3Block<outer>(out);
  out.Bytes(ChrRom, ChrRomBufferSize);
}

// Read whole before anything changes. A block written before the pattern
// memory was kept ends after the registers and leaves that memory as it is.
void LoadMulticart(StateReader& in) {
  const Mmc3BankSnapshot banks = ReadMmc3Banks(in);
  const CounterSnapshot counter = ReadCounterState(in);
  std::array<std::uint8_t, kBlockSize> registers{};
  in.Bytes(registers.data(), registers.size());
  std::vector<std::uint8_t> patterns;
  if (in.remaining() != 0) {
    patterns.resize(ChrRomBufferSize);
    in.Bytes(patterns.data(), patterns.size());
  }
  if (in.failed()) return;
  RestoreMmc3Banks(banks);
  RestoreCounterState(counter);
  outer = registers;
  if (!patterns.empty()) std::memcpy(ChrRom, patterns.data(), patterns.size());
}

}  // namespace

void SetupMapperMulticart251() {
  outer.fill(0);
  MapperSaveState = SaveMulticart;
  MapperLoadState = LoadMulticart;
  SetupMmc3({MapPrg, MapChr, 0x80});
  ChrRamWritable = ChrRomWritable = 1;
  CpuWriteTable[6] = CpuWriteTable[7] = WriteOuter;
  InstallCartridgeWriteHandler(WriteMulticart);
}
