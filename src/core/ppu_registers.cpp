#include "core/ppu_registers.h"

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/ppu.h"

namespace {

void AdvanceVramAddress() {
  const std::uint32_t step = (CpuMemory[kPpuControl] & kControlIncrement32) ? 32 : 1;
  // Unsigned arithmetic: the address only counts modulo 0x4000 and must
  // not overflow a signed value in a long run of 0x2007 accesses.
  Ppu.vramAddress = static_cast<std::int32_t>(static_cast<std::uint32_t>(Ppu.vramAddress) + step);
}

// 0x2002. The stored VBlank flag follows the game's VBlank timing mode
// (0 is the default; the frame loop keeps VblankState for it).
std::uint8_t ReadStatus() {
  std::uint8_t& status = CpuMemory[kPpuStatus];
  Ppu.writeToggle = 0;
  const std::uint8_t value = status;
  if (Cart.VBlankMode != 0) {
    status &= static_cast<std::uint8_t>(~kStatusVblank);
    return value;
  }
  if (Scanline < 241) return value & static_cast<std::uint8_t>(~kStatusVblank);
  if (VblankState == 1) {
    status &= static_cast<std::uint8_t>(~kStatusVblank);
    return value;
  }
  if (VblankState == 2) {
    status |= kStatusVblank;
    return status;
  }
  return 0;
}

// 0x2007: the buffered read, palette included.
std::uint8_t ReadData() {
  const std::uint8_t result =
      Ppu.readOverride != -1 ? static_cast<std::uint8_t>(Ppu.readOverride) : Ppu.readBuffer;
  Ppu.readBuffer = ReadVideoMemory(static_cast<std::uint32_t>(Ppu.vramAddress));
  AdvanceVramAddress();
  return result;
}

void WriteControl(std::uint8_t value) {
  CpuMemory[kPpuControl] = value;
  Ppu.t = static_cast<std::uint16_t>((Ppu.t & 0x73FF) | ((value & 3) << 10));
}

void WriteMask(std::uint8_t value) { CpuMemory[kPpuMask] = value; }

void WriteStatus(std::uint8_t) {}

void WriteOamAddress(std::uint8_t value) { CpuMemory[kOamAddress] = value; }

void WriteOamData(std::uint8_t value) {
  std::uint8_t& address = CpuMemory[kOamAddress];
  SpriteMemory[address] = value;
  ++address;
}

void WriteScroll(std::uint8_t value) {
  if (Ppu.writeToggle == 0) {
    Ppu.t = static_cast<std::uint16_t>((Ppu.t & 0x7FE0) | (value >> 3));
    Ppu.fineX = value & 7;
  } else {
    Ppu.t = static_cast<std::uint16_t>((Ppu.t & 0x0C1F) | ((value & 7) << 12) | ((value << 2) & 0x3E0));
  }
  Ppu.writeToggle ^= 1;
}

void WriteAddress(std::uint8_t value) {
  if (Ppu.writeToggle == 0) {
    Ppu.addressHigh = value;
    Ppu.t = static_cast<std::uint16_t>((Ppu.t & 0x00FF) | ((value & 0x3F) << 8));
  } else {
    Ppu.vramAddress = (Ppu.addressHigh * 256 + value) % 0x4000;
    Ppu.t = static_cast<std::uint16_t>((Ppu.t & 0xFF00) | value);
    Ppu.v = Ppu.t;
  }
  Ppu.writeToggle ^= 1;
}

void WriteData(std::uint8_t value) {
  WriteVideoMemory(static_cast<std::uint32_t>(Ppu.vramAddress), value);
  AdvanceVramAddress();
}

constexpr void (*kRegisterWrite[8])(std::uint8_t) = {
    WriteControl, WriteMask, WriteStatus, WriteOamAddress, WriteOamData, WriteScroll, WriteAddress, WriteData,
};

}  // namespace

std::uint8_t ReadPpuRegister(std::uint16_t address) {
  switch (address & 7) {
    case 2:
      return ReadStatus();
    case 7:
      return ReadData();
    default:
      return 0;  // write-only registers; OAM data is not readable
  }
}

void WritePpuRegister(std::uint16_t address, std::uint8_t value) {
  if (address <= 0x2007) {
    kRegisterWrite[address & 7](value);
  } else {
    CpuMemory[address] = value;
  }
}
