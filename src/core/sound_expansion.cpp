// The cartridge sound chips: VRC6 (two pulses and a sawtooth on voices
// 6-8) and Namco 163 (up to eight wavetable channels on voices 6-13).
// Writes go to the voices as events; the Namco RAM, which the CPU reads
// back, is also kept on the register side.
#include <mutex>

#include "core/sound_register_side.h"
#include "core/sound_registers.h"
#include "core/sound_state.h"
#include "core/sound_tables.h"
#include "core/sound_timeline.h"
#include "core/sound_voice_writes.h"
#include "core/sound_voices.h"

namespace {

constexpr int kVrc6Pulse1 = kVoiceExpansion;
constexpr int kVrc6Sawtooth = kVoiceExpansion + 2;
constexpr std::int32_t kVrc6PulseVolumeStep = 500;
constexpr std::int32_t kSawtoothVolumeStep = 71;
constexpr std::int32_t kNamcoVolumeStep = 34;

void SendEvent(SoundEventKind kind, std::uint8_t index, std::uint8_t value) {
  const std::uint64_t cycle = CurrentSoundCycle();
  AdvanceRegisterSide(cycle);  // keeps the events in time order
  QueueSoundEvent(cycle, kind, index, value);
  PublishSoundEvents(cycle);
}

// Index 3 holds 0, 2 or 4 while the chip runs; 2 and 4 also shift the
// three periods right by 4 and 8 bits (16 and 256 times the pitch).
bool Vrc6Running() {
  const std::uint8_t control = Sound.vrc6.registers[3];
  return control == 0 || control == 2 || control == 4;
}

std::uint32_t Vrc6Period(std::uint32_t period) {
  switch (Sound.vrc6.registers[3] & 7) {
    case 2:
      return period >> 4;
    case 4:
      return period >> 8;
    default:
      return period;
  }
}

// Pulse `ch` (0 or 1) has its registers at indexes 4ch .. 4ch+2; the
// sawtooth at 7-9.
Frequency Vrc6PulseFrequency(int ch) {
  const auto& r = Sound.vrc6.registers;
  return PulseFrequency(Vrc6Period(((r[4 * ch + 2] & 15u) << 8) + r[4 * ch + 1]));
}

Frequency Vrc6SawtoothFrequency() {
  const auto& r = Sound.vrc6.registers;
  return SawtoothFrequency(Vrc6Period(((r[9] & 15u) << 8) + r[8]));
}

bool Vrc6PulseEnabled(int ch) { return (Sound.vrc6.registers[4 * ch + 2] & 0x80) != 0; }
bool SawtoothEnabled() { return (Sound.vrc6.registers[9] & 0x80) != 0; }

void WriteVrc6Pulse(int ch, int reg, std::uint8_t value) {
  const int voice = kVrc6Pulse1 + ch;
  const bool controlOn = !(Sound.vrc6.registers[4 * ch] & 0x80);
  if (reg == 0) {
    SetVoiceWave(voice, Vrc6PulseWaves[(value >> 4) & 7].data(), kVrc6PulseWaveLength);
    SetVoiceVolume(voice, (value & 15) * kVrc6PulseVolumeStep);
    KeyVoice(voice, controlOn && Vrc6PulseEnabled(ch) && Vrc6Running());
    return;
  }
  SetVoiceFrequency(voice, Vrc6PulseFrequency(ch));
  if (reg == 2) KeyVoice(voice, Vrc6PulseEnabled(ch) && controlOn && Vrc6Running());
}

void WriteSawtooth(int reg, std::uint8_t value) {
  if (reg == 7) {
    SetVoiceWave(kVrc6Sawtooth, SawtoothWave.data(), kSawtoothWaveLength);
    SetVoiceVolume(kVrc6Sawtooth, (value & 63) * kSawtoothVolumeStep);
    return;
  }
  SetVoiceFrequency(kVrc6Sawtooth, Vrc6SawtoothFrequency());
  if (reg == 9) KeyVoice(kVrc6Sawtooth, SawtoothEnabled() && Vrc6Running());
}

void WriteVrc6Control() {
  for (int ch = 0; ch < 2; ++ch) {
    SetVoiceFrequency(kVrc6Pulse1 + ch, Vrc6PulseFrequency(ch));
    KeyVoice(kVrc6Pulse1 + ch, Vrc6PulseEnabled(ch) && Vrc6Running());
  }
  SetVoiceFrequency(kVrc6Sawtooth, Vrc6SawtoothFrequency());
  KeyVoice(kVrc6Sawtooth, SawtoothEnabled() && Vrc6Running());
}

constexpr std::uint8_t kNamcoChannelCountAddress = 0x7F;

std::uint32_t NamcoWaveLimit() { return Sound.namcoVoices.channelMode == 4 ? 95 : 63; }
bool NamcoChannelAddress(std::uint32_t address) { return Sound.namcoVoices.channelMode != 0 && address > NamcoWaveLimit(); }

// Bits 4-6 of $7F: channels in use less one. The chip updates one of them
// every 15 cycles, from the one at $78 downwards.
std::uint32_t NamcoChannelsInUse() { return ((Sound.namcoVoices.ram[kNamcoChannelCountAddress] >> 4) & 7) + 1; }

// Re-reads one channel's eight RAM bytes into its voice.
void UpdateNamcoChannel(std::uint32_t address) {
  const NamcoVoices& n = Sound.namcoVoices;
  const std::uint32_t base = address & 0x78;
  const int voice = static_cast<int>(address / 8 - (n.channelMode == 4 ? 12 : 8)) + kVoiceExpansion;
  const std::uint32_t f = n.ram[base] | (n.ram[base + 2] << 8) | ((n.ram[base + 4] & 3u) << 16);
  const std::uint32_t length = (64u - (n.ram[base + 4] >> 2)) * 4;
  const std::int32_t volume = (n.ram[base + 7] & 15) * kNamcoVolumeStep;
  const std::uint32_t channels = NamcoChannelsInUse();
  const Frequency frequency = NamcoFrequency(f, channels);
  const bool inUse = (0x78 - base) / 8 < channels;
  SetVoiceWave(voice, n.wave.data() + n.ram[base + 6], length);
  SetVoiceVolume(voice, volume);
  SetVoiceFrequency(voice, frequency);
  KeyVoice(voice, inUse && volume != 0 && length != 0 && frequency != 0);
}

}  // namespace

void WriteVrc6Register(int index, std::uint8_t value) {
  if (index < 0 || index > 9) return;
  SendEvent(SoundEventKind::kVrc6, static_cast<std::uint8_t>(index), value);
}

void ApplyVrc6Write(int index, std::uint8_t value) {
  Sound.vrc6.registers[index] = value;
  if (index <= 2) {
    WriteVrc6Pulse(0, index, value);
  } else if (index == 3) {
    WriteVrc6Control();
  } else if (index <= 6) {
    WriteVrc6Pulse(1, index - 4, value);
  } else {
    WriteSawtooth(index, value);
  }
}

void WriteNamcoRegister(int command, std::uint8_t value) {
  NamcoChip& n = Sound.namco;
  if (command == 0) {
    n.address = value;
    n.autoIncrement = (value & 0x80) != 0;
    return;
  }
  const std::uint8_t address = n.address & 0x7F;
  n.ram[address] = value;
  // Only reads advance the address; a mapper that wants the chip's
  // advancing writes follows each write with a read.
  SendEvent(SoundEventKind::kNamcoData, address, value);
}

std::uint8_t ReadNamcoData() {
  NamcoChip& n = Sound.namco;
  const std::uint8_t value = n.ram[n.address & 0x7F];
  if (n.autoIncrement) n.address = static_cast<std::uint8_t>(n.address + 1);
  return value;
}

void SetNamcoChannelMode(int mode) { SendEvent(SoundEventKind::kNamcoMode, 0, static_cast<std::uint8_t>(mode)); }

void ApplyNamcoData(std::uint8_t address, std::uint8_t value) {
  NamcoVoices& n = Sound.namcoVoices;
  n.ram[address] = value;
  if (n.channelMode == 0) return;
  if (!NamcoChannelAddress(address)) {
    for (std::uint32_t copy = 0; copy < 2; ++copy) {
      n.wave[copy * kNamcoWaveSamples + 2 * address] = static_cast<std::int8_t>(7 - (value & 15));
      n.wave[copy * kNamcoWaveSamples + 2 * address + 1] = static_cast<std::int8_t>(7 - (value >> 4));
    }
  } else if (address == kNamcoChannelCountAddress) {
    // The count of channels in use changes every channel's pitch.
    for (std::uint32_t base = NamcoWaveLimit() + 1; base < 0x80; base += 8) UpdateNamcoChannel(base);
  } else {
    UpdateNamcoChannel(address);
  }
}

void ApplyNamcoMode(std::uint8_t mode) { Sound.namcoVoices.channelMode = mode; }
