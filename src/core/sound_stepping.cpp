#include "core/sound_stepping.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint64_t kStep = 1ull << 32;  // one waveform step in phase units

// The console's 15-bit generator: the feedback is bit 0 XOR bit 1 (bit 6
// in short mode, which loops after 93 steps), shifted in at bit 14. The
// channel sounds while bit 0 is clear.
std::int8_t ClockNoise() {
  NoiseChannel& n = Sound.noise;
  const std::uint32_t r = n.shiftRegister;
  const std::uint32_t feedback = (r ^ (r >> (n.shortMode ? 6 : 1))) & 1;
  n.shiftRegister = (r >> 1) | (feedback << 14);
  return static_cast<std::int8_t>(~n.shiftRegister & 1);
}

struct Stepper {
  Voice& v;
  bool noise;

  std::int32_t Level() const { return v.wave[v.position] * v.volume; }

  // Moves to the next step; false when a one-shot wave has ended.
  bool Next() {
    if (++v.position >= v.waveLength) {
      v.position = 0;
      if (!v.loop) {
        v.phase = 0;
        v.playing = false;
        v.status = 0;
        return false;
      }
    }
    if (noise) Sound.noiseBuffer[v.position] = ClockNoise();
    return true;
  }

  // Sum of levels over one whole pass, for skipping passes of voices that
  // run through their wave many times per sample.
  std::int64_t PassSum() const {
    std::int64_t sum = 0;
    for (std::uint32_t i = 0; i < v.waveLength; ++i) sum += v.wave[i];
    return sum * v.volume;
  }
};

// At most about one level change per sample: each change is placed at its
// own sub-sample time.
void RenderEdges(Stepper& s, std::uint64_t increment, std::uint32_t first, std::uint32_t last) {
  Voice& v = s.v;
  const double phasesPerUnit = static_cast<double>(kStepPhases) / static_cast<double>(increment);
  for (std::uint32_t i = first; i < last; ++i) {
    std::uint64_t total = v.phase + increment;
    if (total < kStep) {
      v.phase = static_cast<std::uint32_t>(total);
      continue;
    }
    std::uint64_t crossing = kStep - v.phase;  // from the sample's start to the step
    do {
      total -= kStep;
      const std::uint32_t phase =
          std::min(static_cast<std::uint32_t>(static_cast<double>(crossing) * phasesPerUnit), kStepPhases - 1);
      if (!s.Next()) {
        EmitLevel(v, i, phase, 0);
        return;
      }
      EmitLevel(v, i, phase, s.Level());
      crossing += kStep;
    } while (total >= kStep);
    v.phase = static_cast<std::uint32_t>(total);
  }
}

// Many level changes per sample: each sample takes the exact average of
// the steps it covers, which the synthesizer then treats as one step.
void RenderAverages(Stepper& s, std::uint64_t increment, std::uint32_t first, std::uint32_t last) {
  Voice& v = s.v;
  const bool skipPasses = v.loop && !s.noise && (increment >> 32) >= v.waveLength;
  const std::int64_t passSum = skipPasses ? s.PassSum() : 0;
  const std::uint64_t passUnits = static_cast<std::uint64_t>(v.waveLength) << 32;
  for (std::uint32_t i = first; i < last; ++i) {
    std::uint64_t total = v.phase + increment;
    if (total < kStep) {
      v.phase = static_cast<std::uint32_t>(total);
      EmitLevel(v, i, 0, s.Level());
      continue;
    }
    // Level x time, time in phase units.
    std::int64_t weighted = static_cast<std::int64_t>(s.Level()) * static_cast<std::int64_t>(kStep - v.phase);
    total -= kStep;
    bool alive = s.Next();
    if (alive && skipPasses && total >= passUnits) {
      const std::uint64_t passes = total / passUnits;
      weighted += static_cast<std::int64_t>(passes) * passSum * static_cast<std::int64_t>(kStep);
      total -= passes * passUnits;
    }
    while (alive && total >= kStep) {
      weighted += static_cast<std::int64_t>(s.Level()) * static_cast<std::int64_t>(kStep);
      total -= kStep;
      alive = s.Next();
    }
    if (alive) {
      weighted += static_cast<std::int64_t>(s.Level()) * static_cast<std::int64_t>(total);
      v.phase = static_cast<std::uint32_t>(total);
    }
    EmitLevel(v, i, 0, static_cast<std::int32_t>(std::lround(static_cast<double>(weighted) / static_cast<double>(increment))));
    if (!alive) {
      if (i + 1 < last) EmitLevel(v, i + 1, 0, 0);
      return;
    }
  }
}

}  // namespace

void RenderVoice(int voice, std::uint32_t first, std::uint32_t last) {
  Voice& v = Sound.voices[voice];
  // The console's triangle, when silenced, stops where it is and keeps its
  // level (the output filter lets it fade); dropping it to 0 would click at
  // the end of every bass note.
  const bool holdsWhenSilent = voice == kVoiceTriangle;
  if (!(v.keyOn && v.playing && v.gate && v.wave != nullptr && v.waveLength != 0) ||
      (holdsWhenSilent && v.volume == 0)) {
    if (!holdsWhenSilent) EmitLevel(v, first, 0, 0);  // silent voices keep their position
    return;
  }
  Stepper s{v, voice == kVoiceNoise};
  EmitLevel(v, first, 0, s.Level());
  const std::uint64_t increment = (v.frequency << (32 - kFrequencyFractionBits)) / Sound.sampleRate;
  if (increment == 0) return;
  // More than one level change per output sample on average?
  if (increment * v.edges > (static_cast<std::uint64_t>(v.waveLength) << 32)) {
    RenderAverages(s, increment, first, last);
  } else {
    RenderEdges(s, increment, first, last);
  }
}
