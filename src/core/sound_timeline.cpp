#include "core/sound_timeline.h"

#include <algorithm>

#include "core/sound_synth.h"
#include "core/sound_voice_writes.h"

namespace {

// Beyond this many waiting events (the output has stopped taking them)
// the oldest are applied at once: their timing is lost, not their effect.
constexpr std::size_t kMaxQueuedEvents = 1 << 16;

// The free-running window's lag behind the register side, in frames, and
// how it is held: a window's length in CPU time moves by the lag's error
// over kCorrectionFrames frames, at most kMaxCorrection of a frame.
constexpr double kTargetLagFrames = 2.5;
constexpr double kCorrectionFrames = 30;
constexpr double kMaxCorrection = 0.05;
constexpr double kResyncLagFrames = kTargetLagFrames + 4;

std::int64_t ProducedTick() {
  return static_cast<std::int64_t>(Sound.producedCycle.load(std::memory_order_acquire) * Sound.sampleRate);
}

}  // namespace

void QueueSoundEvent(std::uint64_t cycle, SoundEventKind kind, std::uint8_t index, std::uint8_t value) {
  Sound.cpu.batch.push_back({cycle, kind, index, value});
}

void PublishSoundEvents(std::uint64_t cycle) {
  std::vector<SoundEvent>& batch = Sound.cpu.batch;
  if (!batch.empty()) {
    std::lock_guard<std::mutex> lock(Sound.lock);
    if (Sound.allocated) {
      Sound.events.insert(Sound.events.end(), batch.begin(), batch.end());
      while (Sound.events.size() > kMaxQueuedEvents) {
        ApplySoundEvent(Sound.events.front());
        Sound.events.pop_front();
      }
    }
    batch.clear();
  }
  Sound.producedCycle.store(cycle, std::memory_order_release);
}

void ApplySoundEvent(const SoundEvent& event) {
  switch (event.kind) {
    case SoundEventKind::kRegister:
      ApplyRegisterWrite(event.index, event.value);
      break;
    case SoundEventKind::kVrc6:
      ApplyVrc6Write(event.index, event.value);
      break;
    case SoundEventKind::kNamcoData:
      ApplyNamcoData(event.index, event.value);
      break;
    case SoundEventKind::kNamcoMode:
      ApplyNamcoMode(event.value);
      break;
    case SoundEventKind::kCounter:
      Sound.counterLevel = event.value;
      break;
  }
}

RenderWindow LockStepWindow(std::uint32_t count) { return {Sound.renderTick, kCpuHz, count}; }

RenderWindow FreeRunningWindow(std::uint32_t count) {
  const double frame = static_cast<double>(count) * static_cast<double>(kCpuHz);
  const std::int64_t produced = ProducedTick();
  double lag = static_cast<double>(produced - Sound.renderTick);
  if (!Sound.deviceWindowsStarted || lag < 0 || lag > kResyncLagFrames * frame) {
    Sound.deviceWindowsStarted = true;
    Sound.renderTick = produced - static_cast<std::int64_t>(kTargetLagFrames * frame);
    lag = kTargetLagFrames * frame;
  }
  const double correction =
      std::clamp((lag - kTargetLagFrames * frame) / (kCorrectionFrames * frame), -kMaxCorrection, kMaxCorrection);
  return {Sound.renderTick, static_cast<std::uint64_t>(static_cast<double>(kCpuHz) * (1 + correction)), count};
}

bool PeekSoundEvent(const RenderWindow& window, std::uint32_t& sample, std::uint32_t& phase) {
  if (Sound.events.empty()) return false;
  const std::int64_t tick = static_cast<std::int64_t>(Sound.events.front().cycle * Sound.sampleRate);
  if (tick <= window.start) {
    sample = phase = 0;
    return true;
  }
  const std::uint64_t offset = static_cast<std::uint64_t>(tick - window.start);
  if (offset / window.step >= window.count) return false;
  sample = static_cast<std::uint32_t>(offset / window.step);
  phase = static_cast<std::uint32_t>(offset % window.step * kStepPhases / window.step);
  return true;
}

SoundEvent PopSoundEvent() {
  const SoundEvent event = Sound.events.front();
  Sound.events.pop_front();
  return event;
}

void FinishWindow(const RenderWindow& window) {
  Sound.renderTick = window.start + static_cast<std::int64_t>(window.step * window.count);
}

std::uint64_t OutputCycleAfter(std::uint32_t samples) {
  const std::int64_t tick = Sound.renderTick + static_cast<std::int64_t>(samples * kCpuHz);
  if (tick <= 0) return 0;
  return (static_cast<std::uint64_t>(tick) + Sound.sampleRate - 1) / Sound.sampleRate;
}

std::uint32_t SamplesBehindRegisters() {
  const std::int64_t ahead = ProducedTick() - Sound.renderTick;
  return ahead <= 0 ? 0 : static_cast<std::uint32_t>(static_cast<std::uint64_t>(ahead) / kCpuHz);
}

void ResetTimeline() {
  Sound.events.clear();
  Sound.renderTick = 0;
  Sound.deviceWindowsStarted = false;
  Sound.producedCycle.store(0, std::memory_order_release);
}
