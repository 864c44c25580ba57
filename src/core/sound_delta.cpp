#include "core/sound_delta.h"

#include "core/memory_map.h"
#include "core/sound_state.h"
#include "core/sound_timeline.h"

namespace {

DeltaUnit& Unit() { return Sound.cpu.delta; }

void SetCounter(std::uint8_t level, std::uint64_t cycle) {
  DeltaUnit& d = Unit();
  d.counter = level;
  QueueSoundEvent(cycle, SoundEventKind::kCounter, 0, level);
}

void Restart() {
  DeltaUnit& d = Unit();
  d.address = d.sampleAddress;
  d.bytesRemaining = d.sampleLength;
}

// The memory reader: fills the empty buffer with the next sample byte
// (through the CPU's read handlers; past $FFFF the address wraps to $8000).
void Fetch() {
  DeltaUnit& d = Unit();
  if (d.bufferFull || d.bytesRemaining == 0) return;
  d.buffer = CpuRead(d.address);
  d.bufferFull = true;
  d.address = d.address == 0xFFFF ? 0x8000 : static_cast<std::uint16_t>(d.address + 1);
  if (--d.bytesRemaining == 0 && d.loop) Restart();
}

void ClockOutput(std::uint64_t cycle) {
  DeltaUnit& d = Unit();
  if (!d.silent) {
    if (d.shifter & 1) {
      if (d.counter <= 125) SetCounter(static_cast<std::uint8_t>(d.counter + 2), cycle);
    } else if (d.counter >= 2) {
      SetCounter(static_cast<std::uint8_t>(d.counter - 2), cycle);
    }
  }
  d.shifter >>= 1;
  if (--d.bitsRemaining != 0) return;
  d.bitsRemaining = 8;
  d.silent = !d.bufferFull;
  if (d.bufferFull) {
    d.shifter = d.buffer;
    d.bufferFull = false;
    Fetch();
  }
}

bool Idle(const DeltaUnit& d) { return d.silent && !d.bufferFull && d.bytesRemaining == 0; }

}  // namespace

void RunDeltaUntil(std::uint64_t cycle) {
  DeltaUnit& d = Unit();
  while (d.nextClock <= cycle) {
    if (Idle(d)) {
      // Nothing to play or fetch: skip the steps, keeping the timer's and
      // the bit count's phase.
      const std::uint64_t steps = (cycle - d.nextClock) / d.period + 1;
      d.nextClock += steps * d.period;
      d.bitsRemaining = static_cast<std::uint32_t>((d.bitsRemaining + 7 - steps % 8) % 8 + 1);
      return;
    }
    ClockOutput(d.nextClock);
    d.nextClock += d.period;
  }
}

void WriteDeltaRegister(int index, std::uint8_t value, std::uint64_t cycle) {
  DeltaUnit& d = Unit();
  switch (index) {
    case 0x10:
      d.period = DmcRateTable[value & 15];
      d.loop = (value & 0x40) != 0;
      break;
    case 0x11:
      SetCounter(value & 0x7F, cycle);
      break;
    case 0x12:
      d.sampleAddress = static_cast<std::uint16_t>(0xC000 + value * 64);
      break;
    case 0x13:
      d.sampleLength = value * 16u + 1;
      break;
    default:
      break;
  }
}

void EnableDelta(bool enable, std::uint64_t) {
  DeltaUnit& d = Unit();
  if (!enable) {
    d.bytesRemaining = 0;
    return;
  }
  if (d.bytesRemaining == 0) Restart();
  Fetch();
}


void ResetDelta(std::uint64_t cycle) {
  DeltaUnit& d = Unit();
  const bool wasHeard = d.counter != 0;
  d = DeltaUnit{};
  d.nextClock = cycle + d.period;
  if (wasHeard) SetCounter(0, cycle);
}
