// Mapper 82: registers at 0x7EF0-0x7EFC inside the 0x7000-0x7FFF RAM
// window (every write there is also stored; the rest is plain RAM): CHR
// banks with a swap of the two pattern tables, three 8 KB PRG banks, name
// tables.
#include "core/console_memory.h"
#include "core/memory_map.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mirroring_choice.h"

namespace {

constexpr std::uint16_t kFirstRegister = 0x7EF0;
constexpr std::uint16_t kControl = 0x7EF6;
constexpr std::uint16_t kLastRegister = 0x7EFC;

// The swap bit is read back from RAM, where the write to 0x7EF6 left it,
// so a loaded state brings it back with the memory.
int SwapOffset() { return (CpuMemory[kControl] & 2) ? 4 : 0; }

void WriteTaitoX1017(std::uint16_t address, std::uint8_t value) {
  WriteCpuMemory(address, value);
  // Past the registers, 0x7EFD-0x7FFF is plain RAM.
  if (address < kFirstRegister || address > kLastRegister) return;
  const int reg = address & 0x0F;
  if (reg <= 1) {
    SetChr2K((reg * 2) ^ SwapOffset(), value >> 1);
  } else if (reg <= 5) {
    SetChr1K((reg + 2) ^ SwapOffset(), value);
  } else if (reg == 6) {
    SetMirrorHorizontalOrVertical(!(value & 1));
  } else if (reg >= 0xA && reg <= 0xC) {
    SetPrg8K(reg - 0xA, value >> 2);
  }
}

}  // namespace

void SetupMapperTaitoX1017() {
  MapDefaultChr();
  CpuWriteTable[7] = WriteTaitoX1017;
}
