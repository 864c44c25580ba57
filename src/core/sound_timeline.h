#pragma once
// The road from the register side to the voices: writes and counter
// changes queued on the CPU's thread with their cycle, handed over in
// batches, and taken by the renderer at their place in the output.
//
// Output time is counted in ticks: one CPU cycle is `sampleRate` ticks and
// one output sample 1,789,773, so a sample is exactly 1789773 / sampleRate
// cycles and no fraction is ever dropped.
#include <cstdint>

#include "core/sound_state.h"

// CPU's thread: queues an event, then hands the queued ones over and marks
// the register side complete up to `cycle`. Nothing is handed over while
// no output is being produced (before ResetSound, after FreeSound).
void QueueSoundEvent(std::uint64_t cycle, SoundEventKind kind, std::uint8_t index, std::uint8_t value);
void PublishSoundEvents(std::uint64_t cycle);

// The rest runs with Sound.lock held.

// What an event does to the voices (the counter level is only noted here;
// the renderer places its step).
void ApplySoundEvent(const SoundEvent& event);

struct RenderWindow {
  std::int64_t start = 0;    // tick of the first sample
  std::uint64_t step = 0;    // ticks per sample
  std::uint32_t count = 0;   // samples
};

// Exactly `count` samples of CPU time after the last window.
RenderWindow LockStepWindow(std::uint32_t count);
// `count` samples for a device that plays on its own clock: the window
// trails the register side by a little over two frames, and its length in
// CPU time is trimmed (a few per cent at most) to hold that lag when the
// emulation runs a little slow or fast. After a stall it starts afresh.
RenderWindow FreeRunningWindow(std::uint32_t count);

// The oldest queued event when it falls inside the window (late ones at
// sample 0): its sample and the phase within it (0 .. kStepPhases - 1).
bool PeekSoundEvent(const RenderWindow& window, std::uint32_t& sample, std::uint32_t& phase);
SoundEvent PopSoundEvent();

void FinishWindow(const RenderWindow& window);

// Cycle at which the output will stand after `samples` more samples.
std::uint64_t OutputCycleAfter(std::uint32_t samples);
// Whole samples the register side has run ahead of the output.
std::uint32_t SamplesBehindRegisters();

void ResetTimeline();
