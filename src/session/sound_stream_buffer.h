#pragma once
// The sound device's looping buffer: four frames of 16-bit mono samples.
// The stream thread writes whole frames into it ahead of the play
// position; the device back end (the SDL audio callback, or a test
// standing in for it) plays it and moves the play position on. A short
// lock guards it, so writer and player may run on different threads.
#include <cstdint>

constexpr std::uint32_t kSoundBufferFrames = 4;

struct SoundPositions {
  std::uint32_t play = 0;   // byte offset of the next sample to be played
  std::uint32_t write = 0;  // where writing is safe from (the play position here)
};

// Allocates 8 x samplesPerFrame bytes, fills them with silence and starts
// looping play. False when the buffer cannot be opened (no frame size).
bool OpenSoundBuffer(std::uint32_t sampleRate, std::uint32_t samplesPerFrame);
void CloseSoundBuffer();
bool SoundBufferOpen();
std::uint32_t SoundBufferBytes();    // 0 when closed
std::uint32_t SoundBufferRate();     // 0 when closed

// Start or stop looping play; only when open. Stopped, the play position
// stays where it is and the device hears silence.
void PlaySound();
void StopSound();
void ClearSoundBuffer();

SoundPositions GetPlayPosition();
// Bytes played since the buffer was opened; the stream thread measures its
// lead with it, which tells a full buffer from an empty one.
std::uint64_t PlayedSoundBytes();

// Locks the buffer, copies `bytes` bytes of samples to `offset` (wrapping
// at the end, so one or two regions) and unlocks it.
void WriteSound(std::uint32_t offset, const std::int16_t* samples, std::uint32_t bytes);

// The back end's side: copies `count` samples from the play position into
// out and advances it; silence while stopped or closed.
void PlaySoundBuffer(std::int16_t* out, std::uint32_t count);
