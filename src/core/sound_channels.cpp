#include "core/sound_channels.h"

#include "core/sound_state.h"
#include "core/sound_tables.h"

namespace {

constexpr std::uint32_t kLengthRate = 44100;
constexpr std::uint32_t kEnvelopeTop = 15;

struct Envelope {
  std::uint32_t& level;
  std::uint32_t& counter;
  bool& start;
  std::uint8_t control;  // $4000 / $4004 / $400C: bit 5 loop, bits 0-3 period
};

Envelope EnvelopeOf(int voice) {
  if (voice == kVoiceNoise) {
    NoiseChannel& n = Sound.noise;
    return {n.envelope, n.envelopeCounter, n.envelopeStart, Sound.registers[0x0C]};
  }
  PulseChannel& p = Sound.pulse[voice];
  return {p.envelope, p.envelopeCounter, p.envelopeStart, Sound.registers[voice * 4]};
}

constexpr int kEnvelopeVoices[] = {kVoicePulse1, kVoicePulse2, kVoiceNoise};

std::uint32_t CountDown(std::uint32_t value, std::uint32_t by) { return value > by ? value - by : 0; }

bool LengthHalted(int voice) {
  switch (voice) {
    case kVoiceTriangle:
      return (Sound.registers[0x08] & 0x80) != 0;
    case kVoiceNoise:
      return (Sound.registers[0x0C] & 0x20) != 0;
    default:
      return (Sound.registers[voice * 4] & 0x20) != 0;
  }
}

// The pulse falls silent when its period is too short or when the sweep's
// target would overflow 11 bits (whether or not the sweep is on).
bool SweepMutes(const PulseChannel& p) {
  return p.period < 8 || (!p.sweepNegate && p.period + (p.period >> p.sweepShift) > 0x7FF);
}

void StepSweep(int ch) {
  PulseChannel& p = Sound.pulse[ch];
  if (!(Sound.registers[ch * 4 + 1] & 0x80) || p.sweepShift == 0 || SweepMutes(p)) return;
  const std::uint32_t change = p.period >> p.sweepShift;
  // The first pulse subtracts one more (ones' complement).
  p.period = p.sweepNegate ? p.period - change - (ch == 0 ? 1 : 0) : p.period + change;
  p.frequency = PulseFrequency(p.period);
  Sound.voices[ch].frequency = p.frequency;
}

std::int32_t EnvelopeVolume(std::uint8_t control, std::uint32_t field, std::uint32_t envelope, std::int32_t step) {
  return static_cast<std::int32_t>((control & 0x10) ? field : envelope) * step;
}

}  // namespace

void StartEnvelopes() {
  for (int voice : kEnvelopeVoices) {
    Envelope e = EnvelopeOf(voice);
    if (!e.start) continue;
    e.start = false;
    e.level = kEnvelopeTop;
    e.counter = e.control & 15;
  }
}

void ClockEnvelopes() {
  for (int voice : kEnvelopeVoices) {
    Envelope e = EnvelopeOf(voice);
    if (e.counter != 0) {
      --e.counter;
      continue;
    }
    e.counter = e.control & 15;
    if (e.level > 0) {
      --e.level;
    } else if (e.control & 0x20) {
      e.level = kEnvelopeTop;
    }
  }
}

void AdvanceChannelCounters(std::uint32_t samples) {
  const std::uint32_t lengthUnits = samples * kLengthRate / Sound.sampleRate;
  for (int ch = 0; ch < 2; ++ch) {
    PulseChannel& p = Sound.pulse[ch];
    if (!LengthHalted(ch)) p.length = CountDown(p.length, lengthUnits);
    if (p.sweepPeriod == 0) continue;
    p.sweepElapsed += samples;
    while (p.sweepElapsed >= p.sweepPeriod) {
      p.sweepElapsed -= p.sweepPeriod;
      StepSweep(ch);
    }
  }
  TriangleChannel& t = Sound.triangle;
  if (!LengthHalted(kVoiceTriangle)) {
    t.length = CountDown(t.length, lengthUnits);
    t.linearRemaining = CountDown(t.linearRemaining, samples);
  }
  if (!LengthHalted(kVoiceNoise)) Sound.noise.length = CountDown(Sound.noise.length, lengthUnits);
}

void UpdateChannelVoices() {
  for (int ch = 0; ch < 2; ++ch) {
    const PulseChannel& p = Sound.pulse[ch];
    Voice& v = Sound.voices[ch];
    v.volume = EnvelopeVolume(Sound.registers[ch * 4], p.volumeField, p.envelope, kPulseVolumeStep);
    v.gate = (p.length > 0 || LengthHalted(ch)) && !SweepMutes(p);
  }
  const TriangleChannel& t = Sound.triangle;
  const bool control = LengthHalted(kVoiceTriangle);  // also holds the linear count
  Sound.voices[kVoiceTriangle].gate = t.length > 0 && (control || t.linearRemaining > 0);
  const NoiseChannel& n = Sound.noise;
  Voice& noise = Sound.voices[kVoiceNoise];
  noise.volume = EnvelopeVolume(Sound.registers[0x0C], n.volumeField, n.envelope, kNoiseVolumeStep);
  noise.gate = n.length > 0 || LengthHalted(kVoiceNoise);
}
