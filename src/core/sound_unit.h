#pragma once
// The sound unit's configuration, lifecycle, CPU time and output. The
// register entry points are in core/sound_registers.h.
//
// Threads: the thread that runs the CPU (the emulation thread, or the NSF
// player) writes and reads registers and reports its time; the stream
// thread renders. They meet only under the unit's lock and in one atomic.
#include <cstdint>

constexpr std::uint32_t kMaxSamplesPerFrame = 735;

enum SoundEngine : std::uint32_t {
  kEngineSlow = 0,  // "Engine 1 (Slow)": band-limited steps
  kEngineFast = 1,  // "Engine 2 (Fast)": box-filtered steps
};

enum SoundEffect : std::uint32_t {
  kEffectBlour = 0,   // gentle low-pass
  kEffectNormal = 1,  // the console's own output response
  kEffectSharp = 2,   // unfiltered
};

// Sample rate (44100 or 22050) and samples per frame (735 or 368, at most
// kMaxSamplesPerFrame); set before the sound device is opened. Zeros are
// ignored.
void SetSoundFormat(std::uint32_t sampleRate, std::uint32_t samplesPerFrame);
std::uint32_t SoundSampleRate();
std::uint32_t SoundSamplesPerFrame();
constexpr std::uint32_t SamplesPerFrameAt(std::uint32_t sampleRate) { return sampleRate == 22050 ? 368 : 735; }

void SetSoundEngine(std::uint32_t engine, std::uint32_t effect);

// At game or NSF start: clears every register copy, channel and voice,
// starts the unit's CPU time at 0 and allocates the frame work buffers.
// FreeSound releases them; a frame rendered without them is silent, and
// writes are then not kept for the voices (the register side runs on).
void ResetSound();
void FreeSound();

// CPU time. The register side (status bits, note lengths, the delta
// channel's sample fetching and counter) runs on the CPU's cycles whether
// or not sound is produced:
// - the frame loop reports the end of every line: its cycles and the CPU's
//   budget left over (negative when the CPU ran past the line's end);
// - the NSF player, which runs routines outside the frame loop, places the
//   CPU at a cycle of the unit's time.
void SoundLineDone(std::uint32_t lineCycles, int cpuBalance);
void SetSoundCycle(std::uint64_t cycle);
std::uint64_t SoundCycle();
// Console power-on and reset: the register side back to its start; the
// time runs on.
void ResetSoundRegisters();

// Output for a sound device: SoundSamplesPerFrame() samples into block,
// following the CPU's writes at a lag of a little over two frames (the
// device's clock and the emulation's pacing never agree exactly).
void RenderSoundFrame(std::int16_t* block);
// Output in step with the CPU: the next `count` samples of its time (at
// most kMaxSamplesPerFrame). For headless capture and the NSF player.
void RenderSoundSamples(std::int16_t* block, std::uint32_t count);
// Samples of CPU time the register side has run ahead of the output.
std::uint32_t SoundSamplesDue();
// The unit's cycle where the output will stand after `samples` more.
std::uint64_t SoundOutputCycle(std::uint32_t samples);

// The $4015 status byte as the CPU reads it now. Call on the CPU's thread.
std::uint8_t ReadSoundStatus();
