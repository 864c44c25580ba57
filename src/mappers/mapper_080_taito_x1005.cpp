// Mapper 80: registers at 0x7EF0-0x7EFF inside the 0x6000-0x7FFF RAM
// window (every write there is also stored; the rest is plain RAM): CHR
// banks, three 8 KB PRG banks, and one-screen name tables from bit 7 of
// the first two.
#include <array>

#include "core/cartridge.h"
#include "core/memory_map.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mirroring_choice.h"
#include "mappers/register_block.h"

namespace {

// The state block: bit 7 of the last 0x7EF0 and 0x7EF1 values.
std::array<std::uint8_t, 2> nameTableBits;

void WriteChr2K(int index, std::uint8_t value) {
  const int firstSlot = index * 2;
  if (Cart.FourScreen) {
    SetChr2K(firstSlot, value >> 1);
    return;
  }
  const std::uint32_t bank1K = value & 127;
  SetChr1K(firstSlot, bank1K);
  SetChr1K(firstSlot + 1, bank1K + 1);
  nameTableBits[index] = value >> 7;
  // Equal bits leave the arrangement alone; when they differ, 0x7EF0's bit
  // picks the screen.
  if (nameTableBits[0] != nameTableBits[1]) SetMirrorSingle(nameTableBits[0]);
}

constexpr std::uint16_t kFirstRegister = 0x7EF0;
constexpr std::uint16_t kLastRegister = 0x7EFF;

// 0x7F00-0x7FFF is the board's RAM, which battery-backed games write all
// the time: only the sixteen register addresses switch banks.
void WriteTaitoX1005(std::uint16_t address, std::uint8_t value) {
  WriteCpuMemory(address, value);
  if (address < kFirstRegister || address > kLastRegister) return;
  const int reg = address & 0x0F;
  if (reg <= 1) {
    WriteChr2K(reg, value);
  } else if (reg <= 5) {
    SetChr1K(reg + 2, value);
  } else if (reg >= 0xA) {
    SetPrg8K((reg - 0xA) / 2, value);
  }
  // 0x7EF6-0x7EF9 have no effect on this board.
}

}  // namespace

void SetupMapperTaitoX1005() {
  InstallRegisterBlock<nameTableBits>();
  MapDefaultChr();
  CpuWriteTable[6] = CpuWriteTable[7] = WriteTaitoX1005;
}
