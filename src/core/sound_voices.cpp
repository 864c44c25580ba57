#include "core/sound_voices.h"

#include "core/sound_state.h"

namespace {

constexpr std::uint32_t kMeasuredWaveLength = 256;

// How often the level changes in one pass of the wave, for the mixer's
// choice between per-step and per-sample stepping. Only a choice of method:
// a wave whose contents change later (Namco RAM) still plays correctly.
std::uint32_t CountEdges(const Voice& v) {
  if (v.waveLength > kMeasuredWaveLength) return v.waveLength;  // taken to change on nearly every step
  std::uint32_t edges = 0;
  for (std::uint32_t i = 0; i < v.waveLength; ++i) edges += v.wave[i] != v.wave[i + 1 == v.waveLength ? 0 : i + 1];
  return edges;
}

}  // namespace

void SetVoiceFrequency(int voice, Frequency stepsPerSecond) {
  Voice& v = Sound.voices[voice];
  v.pendingFrequency = stepsPerSecond;
  v.frequencyChanged = true;
}

void SetVoiceVolume(int voice, std::int32_t volume) {
  Voice& v = Sound.voices[voice];
  v.pendingVolume = volume;
  v.volumeChanged = true;
}

void SetVoiceWave(int voice, const std::int8_t* table, std::uint32_t length) {
  Voice& v = Sound.voices[voice];
  v.pendingWave = table;
  v.pendingWaveLength = length;
}

void SetVoiceLoop(int voice, bool loop) { Sound.voices[voice].loop = loop; }

void KeyOn(int voice) {
  Voice& v = Sound.voices[voice];
  v.keyOn = v.playing = true;
  v.status = 1;
}

void KeyOff(int voice) {
  Voice& v = Sound.voices[voice];
  v.keyOn = false;
  v.status = 0;
}

void KeyVoice(int voice, bool on) {
  if (on) {
    KeyOn(voice);
  } else {
    KeyOff(voice);
  }
}

void ResetVoicePosition(int voice) {
  Voice& v = Sound.voices[voice];
  v.position = v.phase = 0;
}

void StopVoice(int voice) {
  Voice& v = Sound.voices[voice];
  v.position = v.phase = 0;
  v.playing = false;
  v.status = 0;
}

void ServiceVoice(int voice) {
  Voice& v = Sound.voices[voice];
  if (v.frequencyChanged) {
    v.frequency = v.pendingFrequency;
    v.frequencyChanged = false;
  }
  if (v.volumeChanged) {
    v.volume = v.pendingVolume;
    v.volumeChanged = false;
  }
  if (v.pendingWaveLength != 0) {
    v.wave = v.pendingWave;
    v.waveLength = v.pendingWaveLength;
    v.pendingWaveLength = 0;
    if (v.position >= v.waveLength) v.position %= v.waveLength;  // a shorter wave
    // The noise buffer is rewritten under the voice; its level flips on
    // about every other step.
    v.edges = voice == kVoiceNoise ? 1 : CountEdges(v);
  }
}
