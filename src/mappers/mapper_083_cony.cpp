// Mapper 83: Cony. Two register layouts chosen by the CHR ROM size (over
// 256 KB: a 16 KB PRG bank and 2 KB CHR slots; else 8 KB PRG banks and
// 1 KB CHR slots), and a counter of CPU cycles.
#include "core/cartridge.h"
#include "mappers/counter_boards.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mapper_state_fields.h"
#include "mappers/mirroring_choice.h"

namespace {

constexpr std::uint32_t kLargeChrBanks8K = 32;
constexpr std::uint8_t kRepeatBit = 0x80;

// The 0x8100 repeat flag is kept in IrqLatch, which this board's counter
// does not otherwise use; the state block carries it there.
constexpr StateField kBlock[] = {Word(IrqLatchLow), Word(IrqLatchHigh), Word(IrqCyclesPerStep),
                                 Word(IrqLatch),    Word(IrqCounter),   Word(IrqEnable)};

// Registers shared by both layouts; false for any other address.
bool WriteCounter(std::uint16_t address, std::uint8_t value) {
  switch (address) {
    case 0x8200:
      IrqEnable = 0;
      IrqLatchLow = value;
      IrqCounter = LatchedCyclesInLines();
      return true;
    case 0x8201:
      if (IrqLatch) IrqEnable = 1;
      IrqLatchHigh = value;
      IrqCounter = LatchedCyclesInLines();
      return true;
    default: return false;
  }
}

void WriteLargeCony(std::uint16_t address, std::uint8_t value) {
  if (WriteCounter(address, value)) return;
  switch (address) {
    case 0x8000: SetPrg16K(0, value); break;
    case 0x8100:
      SetMirrorVertical();
      IrqLatch = value & kRepeatBit;
      break;
    case 0x8310:
    case 0x8311: SetChr2K((address & 1) * 2, value); break;
    case 0x8316:
    case 0x8317: SetChr2K(4 + (address & 1) * 2, value); break;
    default: break;
  }
}

void WriteCony(std::uint16_t address, std::uint8_t value) {
  if (WriteCounter(address, value)) return;
  if (address == 0x8100) {
    SetMirrorHorizontalOrVertical(!(value & 0x70));
    IrqLatch = value & kRepeatBit;
  } else if (address >= 0x8300 && address <= 0x8302) {
    SetPrg8K(address & 3, value);
  } else if (address >= 0x8310 && address <= 0x8317) {
    SetChr1K(address & 7, value);
  }
}

}  // namespace

void SetupMapperCony() {
  ResetCounterRegisters(true);
  MapDefaultChr();
  InstallCartridgeWriteHandler(Cart.ChrRomBanks8K > kLargeChrBanks8K ? WriteLargeCony : WriteCony);
  MapperLineHook = StepCountDownTo255;
  InstallStateFields<kBlock>();
}
