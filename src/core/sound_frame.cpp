// The voice mixer: renders a window of output samples, applying the
// register writes queued by the register side at their place in it.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "core/sound_channels.h"
#include "core/sound_stepping.h"
#include "core/sound_timeline.h"
#include "core/sound_unit.h"
#include "core/sound_voices.h"

namespace {

// Envelope ticks fall between samples; the window is cut into stretches
// that end at a tick so volumes change on time.
std::uint32_t SamplesToNextTick() {
  return (Sound.sampleRate - Sound.envelopeClock + kEnvelopeTicksPerSecond - 1) / kEnvelopeTicksPerSecond;
}

// The delta channel's counter is not a wavetable voice: its level follows
// the counter events.
bool WavetableVoice(int voice) { return voice != kVoiceDmc && voice != kVoiceStream; }

void RenderStretch(std::uint32_t first, std::uint32_t last) {
  if (last <= first) return;
  for (int voice = 0; voice < kVoiceCount; ++voice) {
    if (WavetableVoice(voice)) RenderVoice(voice, first, last);
  }
  AdvanceChannelCounters(last - first);
  Sound.envelopeClock += kEnvelopeTicksPerSecond * (last - first);
  if (Sound.envelopeClock >= Sound.sampleRate) {
    Sound.envelopeClock -= Sound.sampleRate;
    ClockEnvelopes();
  }
  UpdateChannelVoices();
}

// New register values take effect from here on.
void ServiceVoices() {
  for (int voice = 0; voice < kVoiceCount; ++voice) ServiceVoice(voice);
  StartEnvelopes();
  UpdateChannelVoices();
}

void EmitCounter(std::uint32_t sample, std::uint32_t phase) {
  EmitLevel(Sound.voices[kVoiceDmc], sample, phase, Sound.counterLevel);
}

// Renders the window's samples, taking the events that fall inside it.
void RenderVoices(const RenderWindow& window) {
  ServiceVoices();
  EmitCounter(0, 0);
  std::uint32_t cursor = 0;
  while (cursor < window.count) {
    const std::uint32_t stop = std::min(window.count, cursor + SamplesToNextTick());
    std::uint32_t at = 0, phase = 0;
    while (PeekSoundEvent(window, at, phase) && at < stop) {
      at = std::max(at, cursor);
      RenderStretch(cursor, at);
      cursor = at;
      const SoundEvent event = PopSoundEvent();
      ApplySoundEvent(event);
      if (event.kind == SoundEventKind::kCounter) {
        EmitCounter(at, phase);
      } else {
        ServiceVoices();
      }
    }
    RenderStretch(cursor, stop);
    cursor = stop;
  }
  FinishWindow(window);
}

// The window's level changes in time order (a stable sort keeps the order
// of changes at the same moment), each followed by the mix it leaves.
void SynthesizeMix() {
  std::vector<MixStep>& steps = Sound.mixSteps;
  std::stable_sort(steps.begin(), steps.end(), [](const MixStep& a, const MixStep& b) {
    return a.sample != b.sample ? a.sample < b.sample : a.phase < b.phase;
  });
  for (const MixStep& step : steps) {
    Sound.groupSums[step.group] += step.delta;
    const std::int64_t level = MixLevel(Sound.groupSums);
    if (level == Sound.mixLevel) continue;
    AddStep(Sound.synth, step.sample, step.phase, static_cast<std::int32_t>(level - Sound.mixLevel));
    Sound.mixLevel = level;
  }
  steps.clear();
}

void MixInto(std::int16_t* block, std::uint32_t count) {
  SynthesizeMix();
  float* mixed = Sound.mixed.data();
  FinishStepFrame(Sound.synth, mixed, count);
  for (std::uint32_t i = 0; i < count; ++i) mixed[i] *= 1.0f / kMixLevelUnits;
  FilterFrame(Sound.filter, mixed, count);
  for (std::uint32_t i = 0; i < count; ++i) {
    block[i] = static_cast<std::int16_t>(std::lrint(std::clamp(mixed[i], -32768.0f, 32767.0f)));
  }
}

// Windows longer than the frame buffers are rendered a frame at a time.
template <typename WindowOf>
void Render(std::int16_t* block, std::uint32_t count, WindowOf windowOf) {
  if (!Sound.allocated) {
    std::fill(block, block + count, 0);
    return;
  }
  for (std::uint32_t done = 0; done < count;) {
    const std::uint32_t part = std::min(count - done, Sound.samplesPerFrame);
    RenderVoices(windowOf(part));
    MixInto(block + done, part);
    done += part;
  }
}

}  // namespace

void RenderSoundFrame(std::int16_t* block) {
  std::lock_guard<std::mutex> lock(Sound.lock);
  Render(block, Sound.samplesPerFrame, FreeRunningWindow);
}

void RenderSoundSamples(std::int16_t* block, std::uint32_t count) {
  std::lock_guard<std::mutex> lock(Sound.lock);
  Render(block, count, LockStepWindow);
}
