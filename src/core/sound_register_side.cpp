#include "core/sound_register_side.h"

#include <algorithm>

#include "core/console_memory.h"
#include "core/cpu.h"
#include "core/sound_delta.h"
#include "core/sound_state.h"
#include "core/sound_timeline.h"

namespace {

constexpr std::uint8_t kDeltaStatusBit = 0x10;
constexpr std::uint8_t kStatusBits = 0x1F;

RegisterSide& Side() { return Sound.cpu; }

// A channel's length counts down unless its halt bit (pulses and noise:
// bit 5 of the first register; triangle: bit 7 of $4008) holds it.
bool LengthHalted(int channel) {
  const std::uint8_t control = Side().registers[channel * 4];
  return channel == 2 ? (control & 0x80) != 0 : (control & 0x20) != 0;
}

// The length table counts samples at 44100 per second.
std::uint64_t LengthCycles(std::uint8_t fourthRegister) { return LengthTable[fourthRegister >> 3] * kCpuHz / 44100; }

// The status byte lives in CPU memory, which exists while a game or tune
// is loaded.
void UpdateStatusByte() {
  if (CpuMemory == nullptr) return;
  std::uint8_t bits = DeltaBytesRemaining() ? kDeltaStatusBit : 0;
  for (int ch = 0; ch < 4; ++ch) {
    if (Side().lengthCycles[ch] != 0) bits |= static_cast<std::uint8_t>(1u << ch);
  }
  SoundStatusByte() = static_cast<std::uint8_t>((SoundStatusByte() & ~kStatusBits) | bits);
}

void ResetChannels(std::uint64_t cycle) {
  RegisterSide& r = Side();
  r.registers.fill(0);
  r.enabled.fill(false);
  r.lengthCycles.fill(0);
  r.advancedTo = cycle;
  ResetDelta(cycle);
  UpdateStatusByte();
}

}  // namespace

std::uint64_t CurrentSoundCycle() {
  RegisterSide& r = Side();
  const std::uint64_t cycle = r.clockBase + static_cast<std::uint32_t>(TotalCycles - r.totalAtBase);
  r.now = std::max(r.now, cycle);
  return r.now;
}

void AdvanceRegisterSide(std::uint64_t cycle) {
  RegisterSide& r = Side();
  if (cycle > r.advancedTo) {
    const std::uint64_t elapsed = cycle - r.advancedTo;
    for (int ch = 0; ch < 4; ++ch) {
      std::uint64_t& left = r.lengthCycles[ch];
      if (left != 0 && !LengthHalted(ch)) left = left > elapsed ? left - elapsed : 0;
    }
    r.advancedTo = cycle;
  }
  RunDeltaUntil(cycle);
  UpdateStatusByte();
  PublishSoundEvents(cycle);
}

void RegisterSideWrite(int index, std::uint8_t value, std::uint64_t cycle) {
  RegisterSide& r = Side();
  r.registers[index] = value;
  switch (index) {
    case 0x03:
    case 0x07:
    case 0x0B:
    case 0x0F:
      if (r.enabled[index >> 2]) r.lengthCycles[index >> 2] = LengthCycles(value);
      break;
    case 0x10:
    case 0x11:
    case 0x12:
    case 0x13:
      WriteDeltaRegister(index, value, cycle);
      break;
    case 0x15:
      for (int ch = 0; ch < 4; ++ch) {
        r.enabled[ch] = (value >> ch) & 1;
        if (!r.enabled[ch]) r.lengthCycles[ch] = 0;
      }
      EnableDelta((value & 0x10) != 0, cycle);
      if (CpuMemory != nullptr) SoundStatusByte() &= 0x7F;
      break;
    default:
      break;
  }
  UpdateStatusByte();
}

void RestartRegisterSide() {
  RegisterSide& r = Side();
  r.clockBase = r.lineEnd = r.now = 0;
  r.totalAtBase = TotalCycles;
  ResetChannels(0);
  r.batch.clear();
}

// Nothing is run up to the reset: the cartridge the delta channel would
// read from may already be gone.
void ResetSoundRegisters() {
  const std::uint64_t cycle = CurrentSoundCycle();
  ResetChannels(cycle);
  Side().lineEnd = cycle;  // the console starts a line now
  PublishSoundEvents(cycle);
}

void SoundLineDone(std::uint32_t lineCycles, int cpuBalance) {
  RegisterSide& r = Side();
  r.lineEnd += lineCycles;
  // A negative balance is how far the CPU ran past the line's end.
  const std::int64_t cpuAt = static_cast<std::int64_t>(r.lineEnd) - cpuBalance;
  r.clockBase = cpuAt < 0 ? 0 : static_cast<std::uint64_t>(cpuAt);
  r.totalAtBase = TotalCycles;
  AdvanceRegisterSide(CurrentSoundCycle());
}

// Time never runs back: a CPU already past `cycle` stays where it is.
void SetSoundCycle(std::uint64_t cycle) {
  RegisterSide& r = Side();
  r.clockBase = r.lineEnd = std::max(cycle, CurrentSoundCycle());
  r.totalAtBase = TotalCycles;
  AdvanceRegisterSide(CurrentSoundCycle());
}

std::uint64_t SoundCycle() { return CurrentSoundCycle(); }

std::uint8_t ReadSoundStatus() {
  AdvanceRegisterSide(CurrentSoundCycle());
  return SoundStatusByte();
}
