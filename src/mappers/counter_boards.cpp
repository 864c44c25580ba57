#include "mappers/counter_boards.h"

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/ppu.h"
#include "mappers/mapper_framework.h"

std::uint32_t IrqLatchLow = 0;
std::uint32_t IrqLatchHigh = 0;

void ResetCounterRegisters(bool convertsCycles) {
  IrqLatchLow = IrqLatchHigh = 0;
  if (convertsCycles) IrqCyclesPerStep = kIrqCyclesPerStep;
}

std::uint32_t CyclesToLines(std::uint32_t cycles) {
  return cycles / (IrqCyclesPerStep != 0 ? IrqCyclesPerStep : kIrqCyclesPerStep);
}

std::uint32_t LatchedCyclesInLines() { return CyclesToLines(IrqLatchHigh * 256 + IrqLatchLow); }

bool RenderingEnabled() { return (CpuMemory[kPpuMask] & (kMaskBackground | kMaskSprites)) != 0; }

bool StepCountDownTo255() {
  if (!IrqEnable) return false;
  if (SignedCounter() < 1) {
    IrqCounter = 255;
    IrqEnable = 0;
    return true;
  }
  --IrqCounter;
  return false;
}

std::uint32_t Prg8KOffset(std::uint32_t bank) {
  const std::uint32_t banks = Cart.PrgRomBanks16K * 2;
  return banks == 0 ? 0 : (bank % banks) * 0x2000;
}

void SetNameTablesByNumber(std::uint32_t value) {
  static constexpr void (*kLayouts[4])() = {SetMirrorVertical, SetMirrorHorizontal, SetMirrorSingleLow,
                                             SetMirrorSingleHigh};
  kLayouts[value & 3]();
}
