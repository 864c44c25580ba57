// Mapper 19: Namco. Eight 1 KB CHR slots, four name-table pages taken from
// the console's memory or from CHR ROM, three 8 KB PRG banks, a counter of
// CPU cycles whose value the game reads back at 0x5000/0x5800, and the
// ports of the sound chip (its address at 0xF800, its data at 0x4800).
#include <array>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/memory_map.h"
#include "core/ppu.h"
#include "core/sound_registers.h"
#include "core/state_stream.h"
#include "mappers/counter_boards.h"
#include "mappers/mapper_framework.h"
#include "mappers/mapper_registry.h"
#include "mappers/mapper_state_fields.h"

namespace {

constexpr std::uint32_t kCounterLimit = 65535;
constexpr std::uint16_t kCounterLowMirror = 0x5000;
constexpr std::uint16_t kCounterHighMirror = 0x5800;
constexpr std::uint16_t kDataPort = 0x4800;  // 0x4800-0x4FFF
constexpr std::uint8_t kAutoIncrement = 0x80;
constexpr std::uint8_t kChannelCountAddress = 0x7F;
constexpr std::size_t kSoundRamSize = 128;

// Images whose counting differs.
constexpr std::uint32_t kStep120Crc = 0xBC11E61A;
constexpr std::uint32_t kStep115Crc = 0x47C2020B;
constexpr std::uint32_t kStep120 = 120;
constexpr std::uint32_t kStep115 = 115;
constexpr std::uint32_t kLimitFirstCrc = 0x5746A461;
constexpr std::uint32_t kLineListCrc = 0x10C9A789;
constexpr std::uint32_t kLateWriteCrc = 0x098C672A;

// The lines at which the line-list image fires, in turn; the step index
// lives in IrqLatch.
constexpr std::uint32_t kFiringLines[] = {40, 56, 64, 72, 80, 88, 104, 128, 168, 234};
constexpr std::uint32_t kLateWriteLine = 242;

std::uint32_t counterStep = kIrqCyclesPerStep;

// The two one-byte registers of the state block: the sound chip's address
// register (bit 7 auto-increment, bits 0-6 the RAM address, advanced by
// every data read) and its channel mode.
std::array<std::uint8_t, 2> soundPorts;
enum : int { kSoundAddress, kChannelMode };

// The 192-byte register area: the last value written to each 2 KB register
// window of 0x8000-0xFFFF (CHR slots, name-table pages, PRG banks and the
// address port); the rest of the area is reserved (zero from power-on).
std::array<std::uint8_t, 192> registerArea;

std::array<std::uint8_t, kSoundRamSize> soundRam;  // only while a state is written or read

constexpr StateField kBlock[] = {Word(IrqEnable),    Word(IrqCyclesPerStep), Word(IrqCounter),
                                 Word(IrqLatchLow),  Word(IrqLatchHigh),     Word(IrqLatch),
                                 ByteArea(soundPorts), ByteArea(registerArea), ByteArea(soundRam)};

void MirrorCounter() {
  CpuMemory[kCounterLowMirror] = static_cast<std::uint8_t>(IrqCounter);
  CpuMemory[kCounterHighMirror] = static_cast<std::uint8_t>(IrqCounter >> 8);
}

bool FireAtLimit() {
  IrqCounter = kCounterLimit;
  MirrorCounter();
  IrqEnable = 0;
  return true;
}

bool StepNamcoCounter() {
  if (!IrqEnable) return false;
  IrqCounter += counterStep;
  MirrorCounter();
  return IrqCounter >= kCounterLimit ? FireAtLimit() : false;
}

bool StepNamcoCounterLimitFirst() {
  if (!IrqEnable) return false;
  if (IrqCounter >= kCounterLimit) return FireAtLimit();
  IrqCounter += counterStep;
  MirrorCounter();
  return false;
}

bool StepLineList() {
  if (!IrqEnable) return false;
  const std::uint32_t index = IrqLatch % std::size(kFiringLines);
  if (Scanline != kFiringLines[index]) return false;
  IrqLatch = (index + 1) % std::size(kFiringLines);
  return true;
}

void WriteCounter(std::uint16_t address, std::uint8_t value) {
  if (address < kCounterHighMirror) {
    IrqLatchLow = value;
  } else {
    IrqLatchHigh = value;
    IrqEnable = value >> 7;
    CpuMemory[kCounterHighMirror] = value;
  }
  IrqCounter = IrqLatchHigh * 256 + IrqLatchLow;
  if (Cart.ImageCrc == kLateWriteCrc && Scanline >= kLateWriteLine) {
    IrqCounter += kIrqCyclesPerStep;
    IrqLatch = 0;
  }
}

// Follows the chip's address register: every data read (one follows each
// data write) advances the RAM address when auto-increment is on.
std::uint8_t ReadSoundData() {
  const std::uint8_t value = ReadNamcoData();
  std::uint8_t& address = soundPorts[kSoundAddress];
  if (address & kAutoIncrement) address = static_cast<std::uint8_t>(kAutoIncrement | ((address + 1) & 0x7F));
  return value;
}

std::uint8_t ReadSoundPort(std::uint16_t) { return ReadSoundData(); }

void SetChannelMode(std::uint8_t mode) {
  soundPorts[kChannelMode] = mode;
  SetNamcoChannelMode(mode);
}

// The chip's byte 0x7F holds the number of voices less one in bits 4-6;
// up to four voices use the large wave layout.
void SetChannelModeFrom(std::uint8_t voiceCountByte) { SetChannelMode(((voiceCountByte >> 4) & 7) < 4 ? 4 : 8); }

void WriteSoundData(std::uint8_t value) {
  if ((soundPorts[kSoundAddress] & 0x7F) == kChannelCountAddress) SetChannelModeFrom(value);
  WriteNamcoRegister(1, value);
  ReadSoundData();
}

void WriteSoundPort(std::uint16_t address, std::uint8_t value) {
  if ((address & 0xF800) == kDataPort) WriteSoundData(value);
}

void SetSoundAddress(std::uint8_t value) {
  soundPorts[kSoundAddress] = value;
  WriteNamcoRegister(0, value);
}

// 0xE0-0xFF: the console's own name table (bit 0 picks which); other
// values a 1 KB page of CHR ROM.
void SetNameTablePageFrom(int page, std::uint8_t value) {
  if (value >= 0xE0) {
    SetNameTablePage(page, kSourceMemory, 0x2000 + (value & 1) * 0x400);
  } else if (ChrRom != nullptr && Cart.ChrRomBanks8K != 0) {
    SetNameTablePage(page, kSourceRom, (value % (Cart.ChrRomBanks8K * 8)) * 0x400);
  }
}

void WriteNamco(std::uint16_t address, std::uint8_t value) {
  const int window = (address >> 11) & 0x0F;  // 2 KB register windows from 0x8000
  registerArea[window] = value;
  if (window < 8) {
    SetChr1K(window, value);
  } else if (window < 12) {
    SetNameTablePageFrom(window - 8, value);
  } else if (window < 15) {
    SetPrg8K(window - 12, value);
  } else {
    SetSoundAddress(value);
  }
}

// The sound RAM goes through the chip's ports, one addressed byte at a
// time (no auto-increment), and the address register is then put back
// where the game had it.
void SaveNamco(StateWriter& out) {
  for (std::size_t i = 0; i < kSoundRamSize; ++i) {
    WriteNamcoRegister(0, static_cast<std::uint8_t>(i));
    soundRam[i] = ReadNamcoData();
  }
  WriteNamcoRegister(0, soundPorts[kSoundAddress]);
  WriteStateFields(out, kBlock);
}

void LoadNamco(StateReader& in) {
  if (!ReadStateFields(in, kBlock)) return;
  SetNamcoChannelMode(soundPorts[kChannelMode]);
  for (std::size_t i = 0; i < kSoundRamSize; ++i) {
    WriteNamcoRegister(0, static_cast<std::uint8_t>(i));
    WriteNamcoRegister(1, soundRam[i]);
  }
  WriteNamcoRegister(0, soundPorts[kSoundAddress]);
}

}  // namespace

void SetupMapperNamco163() {
  soundPorts.fill(0);
  registerArea.fill(0);
  ResetCounterRegisters(true);
  // The RAM may hold a battery save already: the voice count comes from it.
  WriteNamcoRegister(0, kChannelCountAddress);
  SetChannelModeFrom(ReadNamcoData());
  SetSoundAddress(0);
  MapDefaultChr();
  InstallCartridgeWriteHandler(WriteNamco);
  CpuWriteTable[5] = WriteCounter;
  MapperIoWrite = WriteSoundPort;
  MapperIoRead = ReadSoundPort;
  MapperSaveState = SaveNamco;
  MapperLoadState = LoadNamco;

  counterStep = kIrqCyclesPerStep;
  if (Cart.ImageCrc == kStep120Crc) counterStep = kStep120;
  if (Cart.ImageCrc == kStep115Crc) counterStep = kStep115;
  if (Cart.ImageCrc == kLineListCrc) {
    MapperLineHook = StepLineList;
  } else if (Cart.ImageCrc == kLimitFirstCrc) {
    MapperLineHook = StepNamcoCounterLimitFirst;
  } else {
    MapperLineHook = StepNamcoCounter;
  }
}
