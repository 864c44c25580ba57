#include "core/io_ports.h"

#include <cstring>

#include "core/console_memory.h"
#include "core/cpu.h"
#include "core/mapper_hooks.h"
#include "core/memory_map.h"
#include "core/sound_registers.h"
#include "core/sound_unit.h"

std::uint8_t PadButtons[4];
std::int32_t ControllerCounter[2];
std::uint32_t FrameIrqEnabled = 0;
std::int32_t DmaStall = 0;

namespace {

// A direction reads as released while the opposite one is held.
bool ButtonHeld(std::uint8_t buttons, int button) {
  static constexpr int kOpposite[8] = {-1, -1, -1, -1, kButtonDown, kButtonUp, kButtonRight, kButtonLeft};
  if (!((buttons >> button) & 1)) return false;
  const int opposite = kOpposite[button];
  return opposite < 0 || !((buttons >> opposite) & 1);
}

std::uint8_t ReadControllerPort(int port) {
  const int button = ControllerCounter[port];
  const std::uint8_t value = static_cast<std::uint8_t>(ButtonHeld(PadButtons[port], button) |
                                                       (ButtonHeld(PadButtons[port + 2], button) << 1));
  CpuMemory[0x4016 + port] = value;
  ControllerCounter[port] = (button + 1) & 7;
  return CpuMemory[0x4016 + port];
}

void SpriteDma(std::uint8_t page) {
  DmaStall = kSpriteDmaCycles;
  BreakRun = 1;
  const std::uint16_t source = static_cast<std::uint16_t>(page << 8);
  if (source < 0x8000) {
    // Straight from the array: pages 0x08-0x1F are not folded onto the RAM.
    CpuMemory[0x4014] = page;
    std::memcpy(SpriteMemory, CpuMemory + source, kSpriteMemorySize);
  } else {
    for (int i = 0; i < 256; ++i) SpriteMemory[i] = CpuRead(static_cast<std::uint16_t>(source + i));
  }
}

}  // namespace

std::uint8_t ReadIoRegister(std::uint16_t address) {
  if (address == 0x4015) return ReadSoundStatus();  // the status bits as of this cycle
  if (address == 0x4016) return ReadControllerPort(0);
  if (address == 0x4017) return ReadControllerPort(1);
  if (address >= 0x4018 && MapperIoRead != nullptr) return MapperIoRead(address);
  return CpuMemory[address];
}

void WriteIoRegister(std::uint16_t address, std::uint8_t value) {
  if (address <= 0x4013 || address == 0x4015) {
    WriteSoundRegister(address - 0x4000, value);
  } else if (address == 0x4014) {
    SpriteDma(value);
  } else if (address == 0x4016) {
    ControllerCounter[0] = ControllerCounter[1] = 0;
  } else if (address == 0x4017) {
    FrameIrqEnabled = (value & 0xC0) == 0;
  } else if (MapperIoWrite != nullptr) {
    MapperIoWrite(address, value);
  }
}

void ResetIoPorts() {
  ControllerCounter[0] = ControllerCounter[1] = 0;
  FrameIrqEnabled = 0;
  DmaStall = 0;
}
