#include "core/sound_unit.h"

#include "core/console_memory.h"
#include "core/sound_register_side.h"
#include "core/sound_state.h"
#include "core/sound_timeline.h"

SoundUnit Sound;


namespace {

// One frame's buffers (the caller holds the lock).
void ConfigureFrameBuffers() {
  ConfigureStepSynth(Sound.synth, Sound.engine, Sound.samplesPerFrame);
  Sound.mixed.assign(Sound.samplesPerFrame, 0.0f);
}

void ClearVoices() {
  Sound.voices.fill(Voice{});
  for (int voice = 0; voice < kVoiceCount; ++voice) {
    Sound.voices[voice].group = VoiceMixGroup(voice);
    Sound.voices[voice].weight = VoiceMixWeight(voice);
  }
}

}  // namespace

void SetSoundFormat(std::uint32_t sampleRate, std::uint32_t samplesPerFrame) {
  if (sampleRate == 0 || samplesPerFrame == 0) return;  // keeps the format in force
  std::lock_guard<std::mutex> lock(Sound.lock);
  Sound.sampleRate = sampleRate;
  Sound.samplesPerFrame = samplesPerFrame > kMaxSamplesPerFrame ? kMaxSamplesPerFrame : samplesPerFrame;
  Sound.envelopeClock = 0;
  if (Sound.allocated) {
    ConfigureFrameBuffers();
    ConfigureOutputFilter(Sound.filter, Sound.effect, Sound.sampleRate);
  }
}

std::uint32_t SoundSampleRate() {
  std::lock_guard<std::mutex> lock(Sound.lock);
  return Sound.sampleRate;
}

std::uint32_t SoundSamplesPerFrame() {
  std::lock_guard<std::mutex> lock(Sound.lock);
  return Sound.samplesPerFrame;
}

void SetSoundEngine(std::uint32_t engine, std::uint32_t effect) {
  std::lock_guard<std::mutex> lock(Sound.lock);
  Sound.engine = engine == kEngineFast ? kEngineFast : kEngineSlow;
  const std::uint32_t known = effect <= kEffectSharp ? effect : kEffectNormal;
  if (known != Sound.effect) {
    Sound.effect = known;
    ConfigureOutputFilter(Sound.filter, Sound.effect, Sound.sampleRate);
  }
  if (Sound.allocated) ConfigureStepSynth(Sound.synth, Sound.engine, Sound.samplesPerFrame);
}

void ResetSound() {
  RestartRegisterSide();
  Sound.namco = NamcoChip{};  // a battery save, if any, is read in after this
  std::lock_guard<std::mutex> lock(Sound.lock);
  Sound.registers.fill(0);
  Sound.voiceStatus = 0;
  ClearVoices();
  Sound.pulse.fill(PulseChannel{});
  Sound.triangle = TriangleChannel{};
  Sound.noise = NoiseChannel{};
  Sound.counterLevel = 0;
  Sound.noiseBuffer.fill(0);
  Sound.vrc6 = Vrc6Chip{};
  Sound.namcoVoices = NamcoVoices{};
  Sound.envelopeClock = 0;
  ResetTimeline();

  ConfigureFrameBuffers();
  ClearStepSynth(Sound.synth);
  Sound.mixSteps.clear();
  Sound.groupSums.fill(0);
  Sound.mixLevel = 0;
  ConfigureOutputFilter(Sound.filter, Sound.effect, Sound.sampleRate);
  Sound.allocated = true;
}

void FreeSound() {
  std::lock_guard<std::mutex> lock(Sound.lock);
  ClearVoices();
  Sound.events.clear();
  Sound.mixSteps = {};
  Sound.synth.impulses = {};
  Sound.mixed = {};
  Sound.allocated = false;
}

std::uint32_t SoundSamplesDue() {
  std::lock_guard<std::mutex> lock(Sound.lock);
  return SamplesBehindRegisters();
}

std::uint64_t SoundOutputCycle(std::uint32_t samples) {
  std::lock_guard<std::mutex> lock(Sound.lock);
  return OutputCycleAfter(samples);
}
