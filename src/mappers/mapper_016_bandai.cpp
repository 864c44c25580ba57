// Mapper 16: Bandai boards. A 16 KB PRG bank at 0x8000, eight 1 KB CHR
// slots, name tables, a counter of CPU cycles, the serial memory and the
// barcode reader. Images over 256 KB of PRG are the variant with RAM at
// 0x6000 and a register choosing the 256 KB half.
#include <array>

#include "core/cartridge.h"
#include "core/memory_map.h"
#include "mappers/barcode_stream.h"
#include "mappers/counter_boards.h"
#include "mappers/mapper16_eeprom.h"
#include "mappers/mapper_016_serial_memory.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mapper_state_fields.h"

namespace {

constexpr std::uint32_t kNoSerialMemoryCrc = 0x3F15D20D;
constexpr std::uint32_t kBanksPerHalf = 16;  // 16 KB banks in 256 KB
constexpr std::uint32_t kCounterAfterFiring = 0x30000;

// The PRG registers of the large variant: the 256 KB half and the bank
// within it.
std::array<std::uint32_t, 2> prgRegisters;
enum : int { kHalf, kBank };

bool serialMemoryFitted = true;

constexpr StateField kBlock[] = {
    Word(IrqEnable),
    Word(IrqCounter),
    Word(IrqLatchLow),
    Word(IrqLatchHigh),
    Word(IrqLatch),
    Words(prgRegisters),
    ByteArea(SerialMemory.window),
    Word(SerialMemory.position),
    Word(SerialMemory.active),
    Word(SerialMemory.bitCount),
    Word(SerialMemory.dataByte),
    Word(SerialMemory.deviceByte),
    Word(SerialMemory.address),
    Word(SerialMemory.readAddress),
    Word(SerialMemory.readPosition),
    Word(SerialMemory.reading),
    ByteArea(Mapper16Eeprom, kMapper16EepromSize),
};

// Every line while enabled: a counter of 0 fires, else it falls by one.
bool StepBandaiCounter() {
  if (!IrqEnable) return false;
  if (IrqCounter == 0) {
    IrqCounter = kCounterAfterFiring;
    IrqEnable = 0;
    return true;
  }
  --IrqCounter;
  return false;
}

// Registers 0xA-0xC; false for any other.
bool WriteCounter(int reg, std::uint8_t value) {
  switch (reg) {
    case 0xA:
      IrqEnable = value & 1;
      if (IrqEnable) IrqCounter = IrqLatch;
      return true;
    case 0xB:
    case 0xC:
      (reg == 0xB ? IrqLatchLow : IrqLatchHigh) = value;
      IrqLatch = LatchedCyclesInLines();
      return true;
    default: return false;
  }
}

void WriteBandai(std::uint16_t address, std::uint8_t value) {
  if (address < 0x5000) return;  // the 0x4018-0x4FFF writes reach the board but do nothing
  const int reg = address & 0x0F;
  if (WriteCounter(reg, value)) return;
  if (reg < 8) {
    SetChr1K(reg, value);
  } else if (reg == 8) {
    SetPrg16K(0, value);
  } else if (reg == 9) {
    SetNameTablesByNumber(value);
  } else if (reg == 0xD && serialMemoryFitted) {
    WriteSerialControl(value);
  }
}

void MapLargePrg() {
  const std::uint32_t base = (prgRegisters[kHalf] & 1) * kBanksPerHalf;
  SetPrg16K(0, base + (prgRegisters[kBank] & 15));
  SetPrg16K(2, base + kBanksPerHalf - 1);
}

void WriteLargeBandai(std::uint16_t address, std::uint8_t value) {
  const int reg = address & 0x0F;
  if (WriteCounter(reg, value)) return;
  switch (reg) {
    case 0x0:
    case 0x8:
      prgRegisters[reg == 0 ? kHalf : kBank] = value;
      MapLargePrg();
      break;
    case 0x9: SetNameTablesByNumber(value); break;
    default: break;
  }
}

// The barcode stream first; once it is drained, the serial memory.
std::uint8_t ReadBandai(std::uint16_t) {
  if (BarcodePending()) return NextBarcodeSample();
  return ReadSerialData();
}

}  // namespace

void SetupMapperBandai() {
  prgRegisters.fill(0);
  ResetCounterRegisters(true);
  ResetSerialMemory();
  MapDefaultChr();
  MapperLineHook = StepBandaiCounter;
  InstallStateFields<kBlock>();
  if (Cart.PrgRomBanks16K > kBanksPerHalf) {
    InstallCartridgeWriteHandler(WriteLargeBandai);
    MapLargePrg();
    return;
  }
  InstallCartridgeWriteHandler(WriteBandai);
  CpuWriteTable[6] = CpuWriteTable[7] = WriteBandai;
  serialMemoryFitted = Cart.ImageCrc != kNoSerialMemoryCrc;
  if (!serialMemoryFitted) return;
  MapperIoWrite = WriteBandai;
  CpuReadTable[6] = CpuReadTable[7] = ReadBandai;
}
