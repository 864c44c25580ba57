// Mapper 90: J.Y. Company. PRG in 8, 16 or 32 KB units (optionally at
// 0x6000 too), CHR in 1-8 KB units with a 256 KB high part per slot, name
// tables that can come from CHR ROM, and a counter that counts scanlines
// or CPU cycles. Registers are decoded on address & 0xF007.
#include <array>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/page_tables.h"
#include "mappers/counter_boards.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mapper_state_fields.h"

namespace {

constexpr std::uint32_t kHighPartSize = 256 * 1024;
constexpr std::uint32_t kLargeChrBanks8K = 33;
constexpr std::uint32_t kLineMode = 2;
constexpr std::uint32_t kCycleMode = 32;

// The five mode fields of 0xD000.
std::array<std::uint32_t, 5> modes;
enum : int { kPrgMode, kLastBank, kChrMode, kRomNameTables, kRomLowWindow };

std::array<std::uint32_t, 4> nameTableLow;
std::array<std::uint32_t, 4> nameTableHigh;
std::uint32_t counterMode = kCycleMode;
std::uint32_t xorValue = 0;
std::array<std::uint32_t, 8> chrLow;
std::array<std::uint32_t, 8> chrHigh;

// Name-table pages remembered by 0xB000-0xB007 and 0xD000, put back when
// ROM name tables are switched off: for each page a flag, the source and
// the offset. The block carries them after the board's registers so a
// loaded state puts back the same pages.
std::array<std::uint32_t, 12> remembered;

constexpr StateField kBlock[] = {
    Word(IrqEnable),         Word(IrqCounter),     Word(IrqLatchLow), Word(IrqLatchHigh), Word(IrqCyclesPerStep),
    Words(modes),            Words(nameTableLow),  Words(nameTableHigh),
    Word(counterMode),       Word(xorValue),       Words(chrLow),     Words(chrHigh),
    Words(remembered),
};

std::uint32_t ChrRomSize() { return ChrRom != nullptr ? Cart.ChrRomBanks8K * 0x2000 : 0; }

// A low register (a 1 KB bank number) plus a 256 KB high part; the sum is
// reduced to the CHR ROM so a small image still maps inside it.
std::uint32_t ChrOffset(std::uint32_t low, std::uint32_t high) {
  return ((low % (Cart.ChrRomBanks8K * 8)) * 0x400 + high * kHighPartSize) % ChrRomSize();
}

void MapChrSlot(int slot) {
  if (ChrRomSize() == 0) return;
  SetChrPage(slot, kSourceRom, ChrOffset(chrLow[slot], chrHigh[slot]));
}

void Remember(int page) {
  remembered[page * 3] = 1;
  remembered[page * 3 + 1] = NameTablePage[page].source;
  remembered[page * 3 + 2] = NameTablePage[page].offset;
}

void MapRomNameTable(int page) {
  if (ChrRomSize() == 0) return;
  SetNameTablePage(page, kSourceRom, ChrOffset(nameTableLow[page], nameTableHigh[page]));
  Remember(page);
}

void WriteMode(std::uint8_t value) {
  const std::uint32_t nameTableBits = (value >> 4) & 3;
  if (nameTableBits == 1 && modes[kRomNameTables]) {
    for (int page = 0; page < 4; ++page) {
      if (remembered[page * 3]) SetNameTablePage(page, remembered[page * 3 + 1], remembered[page * 3 + 2]);
    }
    remembered.fill(0);
  } else if (nameTableBits == 3 && !modes[kRomNameTables]) {
    for (int page = 0; page < 4; ++page) Remember(page);
  }
  modes[kPrgMode] = value & 3;
  modes[kLastBank] = (value >> 2) & 1;
  modes[kChrMode] = (value >> 3) & 3;
  modes[kRomNameTables] = (value >> 5) & 1;
  modes[kRomLowWindow] = (value >> 7) & 1;
}

void WritePrg(int reg, std::uint8_t value) {
  const std::uint32_t mode = modes[kPrgMode];
  if (reg == 3) {
    if (modes[kRomLowWindow]) {
      SetPrgPage(3, kSourceRom, Prg8KOffset(value));
    } else if (modes[kLastBank]) {
      if (mode == 2) SetPrg8K(3, value);
      if (mode == 1) SetPrg16K(2, value);
      if (mode == 0) SetPrg32K(value);
    }
    return;
  }
  if (mode == 2) {
    SetPrg8K(reg, value);
  } else if (mode == 1 && reg == 1) {
    SetPrg16K(0, value);
  }
}

void WriteChrLow(int n, std::uint8_t value) {
  chrLow[n] = value;
  switch (modes[kChrMode]) {
    case 0:
      if (n == 0) SetChr8K(value);
      break;
    case 1:
      if (n == 0 || n == 4) SetChr4K(n, value);
      break;
    case 2:
      if (n % 2 == 0) SetChr2K(n, value);
      break;
    default: MapChrSlot(n); break;
  }
}

void WriteCounter(int reg, std::uint8_t value) {
  switch (reg) {
    case 1: counterMode = (value & 1) ? kLineMode : kCycleMode; break;
    case 2: IrqEnable = 0; break;
    case 3: IrqEnable = 1; break;
    case 4:
      IrqLatchLow = value ^ xorValue;
      if (counterMode != kLineMode) IrqCounter = LatchedCyclesInLines();
      break;
    case 5:
      if (counterMode == kLineMode) {
        IrqLatchLow = value ^ xorValue;
        IrqCounter = IrqLatchLow;
      } else {
        IrqLatchHigh = value ^ xorValue;
        IrqCounter = LatchedCyclesInLines();
      }
      break;
    case 6: xorValue = value; break;
    default: break;
  }
}

void WriteJy(std::uint16_t address, std::uint8_t value) {
  const int reg = address & 7;
  switch (address & 0xF000) {
    case 0x8000:
      if (reg < 4) WritePrg(reg, value);
      break;
    case 0x9000: WriteChrLow(reg, value); break;
    case 0xA000:
      chrHigh[reg] = Cart.ChrRomBanks8K >= kLargeChrBanks8K ? (value & 1) : 0;
      MapChrSlot(reg);
      break;
    case 0xB000:
      if (!modes[kRomNameTables]) break;
      if (reg < 4) {
        nameTableLow[reg] = value;
      } else {
        nameTableHigh[reg - 4] = value & 1;
      }
      MapRomNameTable(reg & 3);
      break;
    case 0xC000: WriteCounter(reg, value); break;
    case 0xD000:
      if (reg == 0) WriteMode(value);
      if (reg == 1) SetNameTablesByNumber(value);
      break;
    default: break;
  }
}

// Remembered pages from a state file are used only when they lie inside
// the memory they name.
void CheckRememberedPages() {
  for (int page = 0; page < 4; ++page) {
    const std::uint32_t source = remembered[page * 3 + 1];
    const std::uint32_t offset = remembered[page * 3 + 2];
    const std::size_t size = source == kSourceRom ? ChrRomSize() : kPpuMemorySize;
    if (source > kSourceRom || offset > size || size - offset < 0x400) remembered[page * 3] = 0;
  }
}

}  // namespace

void SetupMapperJyCompany() {
  modes.fill(0);
  nameTableLow.fill(0);
  nameTableHigh.fill(0);
  chrLow.fill(0);
  chrHigh.fill(0);
  remembered.fill(0);
  counterMode = kCycleMode;
  xorValue = 0;
  ResetCounterRegisters(true);
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteJy);
  MapperLineHook = StepCountDownTo255;
  InstallStateFields<kBlock, CheckRememberedPages>();
}
