// Mappers 9 and 10: each 4 KB pattern table has two bank registers, and a
// latch flipped by the picture processor fetching tile 0xFD or 0xFE of
// that table picks which of the two is mapped.
#include <array>

#include "core/cartridge.h"
#include "mappers/bank_helpers.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mirroring_choice.h"
#include "mappers/register_block.h"

namespace {

constexpr std::uint8_t kLatchFd = 0xFD;
constexpr std::uint8_t kLatchFe = 0xFE;

// The state block in its order: for 0x0000 the FD and FE banks and the
// latch, then the same for 0x1000.
enum : int { kFd0, kFe0, kLatch0, kFd1, kFe1, kLatch1, kBlockSize };
std::array<std::uint8_t, kBlockSize> latchRegisters;

struct PatternTable {
  int fd, fe, latch;  // indexes into latchRegisters
  int firstSlot;
};
constexpr PatternTable kTables[2] = {{kFd0, kFe0, kLatch0, 0}, {kFd1, kFe1, kLatch1, 4}};

bool chrMaskedTo4Bits = false;  // mapper 10 on images of at most 8 banks of 8 KB CHR

void MapLatched(const PatternTable& table) {
  const int bank = latchRegisters[table.latch] == kLatchFd ? table.fd : table.fe;
  SetChr4K(table.firstSlot, latchRegisters[bank]);
}

void SetLatch(const PatternTable& table, std::uint8_t value) {
  if (latchRegisters[table.latch] == value) return;
  latchRegisters[table.latch] = value;
  MapLatched(table);
}

// Called twice for every pattern fetch; most fetches fall to `default`.
void WatchPatternFetch(std::uint16_t address) {
  switch (address & 0x3FF0) {
    case 0x0FD0: SetLatch(kTables[0], kLatchFd); break;
    case 0x0FE0: SetLatch(kTables[0], kLatchFe); break;
    case 0x1FD0: SetLatch(kTables[1], kLatchFd); break;
    case 0x1FE0: SetLatch(kTables[1], kLatchFe); break;
    default: break;
  }
}

void WriteChrRegister(const PatternTable& table, int reg, std::uint8_t value) {
  latchRegisters[reg] = chrMaskedTo4Bits ? value & 0x0F : value;
  const int selected = latchRegisters[table.latch] == kLatchFd ? table.fd : table.fe;
  if (selected == reg) MapLatched(table);
}

// 0xB000-0xFFFF are the same on both boards; 0xA000 differs.
void WriteLatchRegisters(std::uint16_t address, std::uint8_t value) {
  switch (address >> 12) {
    case 0xB: WriteChrRegister(kTables[0], kFd0, value); break;
    case 0xC: WriteChrRegister(kTables[0], kFe0, value); break;
    case 0xD: WriteChrRegister(kTables[1], kFd1, value); break;
    case 0xE: WriteChrRegister(kTables[1], kFe1, value); break;
    case 0xF: SetMirrorHorizontalOrVertical(value & 1); break;
    default: break;
  }
}

void WriteMmc2(std::uint16_t address, std::uint8_t value) {
  if ((address >> 12) == 0xA) {
    SetPrg8K(0, value);
  } else {
    WriteLatchRegisters(address, value);
  }
}

void WriteMmc4(std::uint16_t address, std::uint8_t value) {
  if ((address >> 12) == 0xA) {
    SetPrg16K(0, value);
  } else {
    WriteLatchRegisters(address, value);
  }
}

void SetupLatches(bool maskChrTo4Bits, void (*write)(std::uint16_t, std::uint8_t)) {
  InstallRegisterBlock<latchRegisters>();
  latchRegisters[kLatch0] = latchRegisters[kLatch1] = kLatchFe;
  chrMaskedTo4Bits = maskChrTo4Bits;
  MapDefaultChr();
  MapperPpuAddressHook = WatchPatternFetch;
  InstallCartridgeWriteHandler(write);
}

}  // namespace

void SetupMapperMmc2() {
  SetPrg8K(1, Prg8KBankFromEnd(3));
  SetPrg8K(2, Prg8KBankFromEnd(2));
  SetPrg8K(3, Prg8KBankFromEnd(1));
  SetupLatches(false, WriteMmc2);
}

void SetupMapperMmc4() { SetupLatches(Cart.ChrRomBanks8K <= 8, WriteMmc4); }
