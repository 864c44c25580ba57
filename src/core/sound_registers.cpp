#include "core/sound_registers.h"

#include "core/sound_register_side.h"
#include "core/sound_state.h"
#include "core/sound_tables.h"
#include "core/sound_timeline.h"
#include "core/sound_voice_writes.h"
#include "core/sound_voices.h"

namespace {

// The voices' copy of the $4015 channel bits, which the key-on rules read:
// set by a fourth-register write to an enabled channel, cleared when the
// channel is disabled (the register side's bits also follow the lengths).
std::uint8_t StatusBit(int channel) { return static_cast<std::uint8_t>(1u << channel); }
bool StatusSet(int channel) { return (Sound.voiceStatus & StatusBit(channel)) != 0; }

bool PulsePlayable(std::uint32_t period) { return period >= 5 && period < 2047; }
// Periods of 2 or less are far above hearing; the voice rests instead.
Frequency AudibleTriangleFrequency(std::uint32_t period) { return period <= 2 ? 0 : TriangleFrequency(period); }

// A fourth-register write: an enabled channel sets its status bit and keys on.
void KeyIfEnabled(int channel, bool enabled) {
  if (enabled) Sound.voiceStatus |= StatusBit(channel);
  KeyVoice(channel, enabled);
}

// $4000 / $4004
void WritePulseControl(int index, std::uint8_t value) {
  const int ch = index >> 2;
  PulseChannel& p = Sound.pulse[ch];
  SetVoiceWave(ch, PulseWaves[value >> 6].data(), kPulseWaveLength);
  p.volumeField = value & 15;
  if (value & 0x10) p.envelope = 0;
  SetVoiceVolume(ch, static_cast<std::int32_t>((value & 0x10) ? p.volumeField : p.envelope) * kPulseVolumeStep);
}

// $4001 / $4005
void WritePulseSweep(int index, std::uint8_t value) {
  PulseChannel& p = Sound.pulse[index >> 2];
  p.sweepShift = value & 7;
  p.sweepPeriod = (((value >> 4) & 7) + 1) * Sound.sampleRate / 128;
  p.sweepNegate = (value & 0x08) != 0;
  p.sweepElapsed = 0;
}

// $4002 / $4006
void WritePulseLow(int index, std::uint8_t value) {
  const int ch = index >> 2;
  PulseChannel& p = Sound.pulse[ch];
  p.period = (p.period & 0x700) + value;
  p.frequency = PulseFrequency(p.period);
  SetVoiceFrequency(ch, p.frequency);
  if (!PulsePlayable(p.period)) {
    KeyOff(ch);
  } else if (StatusSet(ch)) {
    KeyOn(ch);
  }
}

// $4003 / $4007
void WritePulseHigh(int index, std::uint8_t value) {
  const int ch = index >> 2;
  PulseChannel& p = Sound.pulse[ch];
  p.period = ((value & 7u) << 8) + (p.period & 0xFF);  // the low byte as the sweep left it
  p.length = LengthTable[value >> 3];
  p.envelope = p.envelopeCounter = 0;
  p.envelopeStart = true;
  ResetVoicePosition(ch);
  p.frequency = PulseFrequency(p.period);
  if (p.enabled) Sound.voiceStatus |= StatusBit(ch);
  KeyVoice(ch, PulsePlayable(p.period) && p.enabled);
  SetVoiceFrequency(ch, p.frequency);
}

// $4008
void WriteTriangleLinear(int, std::uint8_t value) {
  TriangleChannel& t = Sound.triangle;
  t.reload = value & 0x7F;
  // The linear count runs down at 240 per second: 0 silences at once.
  const std::uint32_t length = t.reload * Sound.sampleRate / 240;
  if (StatusSet(kVoiceTriangle) && !(value & 0x80) && t.linearRemaining > 0) {
    const std::uint32_t elapsed = t.linearLength > t.linearRemaining ? t.linearLength - t.linearRemaining : 0;
    t.linearRemaining = length > elapsed ? length - elapsed : 0;
  }
  t.linearLength = length;
  if (value & 0x80) SetVoiceVolume(kVoiceTriangle, t.reload != 0 ? kTriangleVolume : 0);
}

void WriteStoredOnly(int, std::uint8_t) {}

// $400A
void WriteTriangleLow(int, std::uint8_t value) {
  TriangleChannel& t = Sound.triangle;
  t.period = (t.period & 0x700) + value;
  t.frequency = TriangleFrequency(t.period);
  SetVoiceFrequency(kVoiceTriangle, AudibleTriangleFrequency(t.period));
  if (StatusSet(kVoiceTriangle)) KeyOn(kVoiceTriangle);
}

// $400B
void WriteTriangleHigh(int, std::uint8_t value) {
  TriangleChannel& t = Sound.triangle;
  t.period = ((value & 7u) << 8) + (t.period & 0xFF);
  t.length = LengthTable[value >> 3];
  if (!(Sound.registers[0x08] & 0x80)) {
    t.linearRemaining = t.linearLength;
    SetVoiceVolume(kVoiceTriangle, kTriangleVolume);
  } else {
    SetVoiceVolume(kVoiceTriangle, t.reload != 0 ? kTriangleVolume : 0);
  }
  t.frequency = TriangleFrequency(t.period);
  KeyIfEnabled(kVoiceTriangle, t.enabled);
  SetVoiceFrequency(kVoiceTriangle, AudibleTriangleFrequency(t.period));
}

// $400C
void WriteNoiseControl(int, std::uint8_t value) {
  NoiseChannel& n = Sound.noise;
  n.volumeField = value & 15;
  if (value & 0x10) n.envelope = 0;
  SetVoiceVolume(kVoiceNoise, static_cast<std::int32_t>((value & 0x10) ? n.volumeField : n.envelope) * kNoiseVolumeStep);
}

// $400E
void WriteNoisePeriod(int, std::uint8_t value) {
  NoiseChannel& n = Sound.noise;
  n.shortMode = (value & 0x80) != 0;
  n.periodIndex = value & 15;
  n.frequency = NoiseFrequency(n.periodIndex);
  SetVoiceFrequency(kVoiceNoise, n.frequency);
  if (StatusSet(kVoiceNoise)) KeyOn(kVoiceNoise);
}

// $400F
void WriteNoiseLength(int, std::uint8_t value) {
  NoiseChannel& n = Sound.noise;
  n.length = LengthTable[value >> 3];
  n.envelope = n.envelopeCounter = 0;
  n.envelopeStart = true;
  n.frequency = NoiseFrequency(Sound.registers[0x0E] & 15);
  KeyIfEnabled(kVoiceNoise, n.enabled);
  SetVoiceFrequency(kVoiceNoise, n.frequency);
}

// $4015: the console's channels; the delta channel is the register side's.
void WriteStatus(int, std::uint8_t value) {
  std::uint8_t& status = Sound.voiceStatus;
  for (int ch = 0; ch < 4; ++ch) {
    const bool enable = (value >> ch) & 1;
    bool& enabled = ch < 2 ? Sound.pulse[ch].enabled : ch == 2 ? Sound.triangle.enabled : Sound.noise.enabled;
    std::uint32_t& length = ch < 2 ? Sound.pulse[ch].length : ch == 2 ? Sound.triangle.length : Sound.noise.length;
    enabled = enable;
    if (!enable) {
      KeyOff(ch);
      length = 0;
      status &= static_cast<std::uint8_t>(~StatusBit(ch));
    } else if (ch == kVoiceTriangle) {
      SetVoiceWave(kVoiceTriangle, TriangleWave.data(), kTriangleWaveLength);
    } else if (ch == kVoiceNoise) {
      SetVoiceWave(kVoiceNoise, Sound.noiseBuffer.data(), kNoiseWaveLength);
    }
  }
}

using RegisterHandler = void (*)(int index, std::uint8_t value);
constexpr RegisterHandler kRegisterHandlers[0x16] = {
    WritePulseControl,  WritePulseSweep, WritePulseLow,     WritePulseHigh,     // $4000-$4003
    WritePulseControl,  WritePulseSweep, WritePulseLow,     WritePulseHigh,     // $4004-$4007
    WriteTriangleLinear, WriteStoredOnly, WriteTriangleLow, WriteTriangleHigh,  // $4008-$400B
    WriteNoiseControl,  WriteStoredOnly, WriteNoisePeriod,  WriteNoiseLength,   // $400C-$400F
    WriteStoredOnly,    WriteStoredOnly, WriteStoredOnly,   WriteStoredOnly,    // $4010-$4013: register side
    WriteStoredOnly,    WriteStatus,                                            // $4014: sprite DMA; $4015
};

// The delta channel's registers reach the voices only as counter levels.
bool VoicesTakeRegister(int index) { return index < 0x10 || index == 0x15; }

}  // namespace

void WriteSoundRegister(int index, std::uint8_t value) {
  if (index < 0 || index > 0x15) return;
  const std::uint64_t cycle = CurrentSoundCycle();
  AdvanceRegisterSide(cycle);
  RegisterSideWrite(index, value, cycle);
  if (VoicesTakeRegister(index)) QueueSoundEvent(cycle, SoundEventKind::kRegister, static_cast<std::uint8_t>(index), value);
  PublishSoundEvents(cycle);
}

void ApplyRegisterWrite(int index, std::uint8_t value) {
  Sound.registers[index] = value;
  kRegisterHandlers[index](index, value);
}
