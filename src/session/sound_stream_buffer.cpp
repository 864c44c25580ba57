#include "session/sound_stream_buffer.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct SoundBuffer {
  std::mutex lock;
  std::vector<std::int16_t> samples;  // empty while closed
  std::uint32_t rate = 0;
  std::uint32_t play = 0;  // in samples
  std::uint64_t played = 0;
  bool playing = false;
};

SoundBuffer device;

std::uint32_t Bytes(const SoundBuffer& b) { return static_cast<std::uint32_t>(b.samples.size() * 2); }

}  // namespace

bool OpenSoundBuffer(std::uint32_t sampleRate, std::uint32_t samplesPerFrame) {
  std::lock_guard<std::mutex> lock(device.lock);
  if (samplesPerFrame == 0 || sampleRate == 0) return false;
  device.samples.assign(static_cast<std::size_t>(kSoundBufferFrames) * samplesPerFrame, 0);
  device.rate = sampleRate;
  device.play = 0;
  device.played = 0;
  device.playing = true;
  return true;
}

void CloseSoundBuffer() {
  std::lock_guard<std::mutex> lock(device.lock);
  device.playing = false;
  device.samples = {};
  device.rate = 0;
}

bool SoundBufferOpen() {
  std::lock_guard<std::mutex> lock(device.lock);
  return !device.samples.empty();
}

std::uint32_t SoundBufferBytes() {
  std::lock_guard<std::mutex> lock(device.lock);
  return Bytes(device);
}

std::uint32_t SoundBufferRate() {
  std::lock_guard<std::mutex> lock(device.lock);
  return device.rate;
}

void PlaySound() {
  std::lock_guard<std::mutex> lock(device.lock);
  if (!device.samples.empty()) device.playing = true;
}

void StopSound() {
  std::lock_guard<std::mutex> lock(device.lock);
  device.playing = false;
}

void ClearSoundBuffer() {
  std::lock_guard<std::mutex> lock(device.lock);
  std::fill(device.samples.begin(), device.samples.end(), 0);
}

SoundPositions GetPlayPosition() {
  std::lock_guard<std::mutex> lock(device.lock);
  return {device.play * 2, device.play * 2};
}

std::uint64_t PlayedSoundBytes() {
  std::lock_guard<std::mutex> lock(device.lock);
  return device.played;
}

void WriteSound(std::uint32_t offset, const std::int16_t* samples, std::uint32_t bytes) {
  std::lock_guard<std::mutex> lock(device.lock);
  const std::size_t size = device.samples.size();
  if (size == 0) return;
  std::size_t at = (offset / 2) % size;
  for (std::uint32_t i = 0; i < bytes / 2; ++i) {
    device.samples[at] = samples[i];
    if (++at == size) at = 0;
  }
}

void PlaySoundBuffer(std::int16_t* out, std::uint32_t count) {
  std::lock_guard<std::mutex> lock(device.lock);
  const std::size_t size = device.samples.size();
  if (size == 0 || !device.playing) {
    std::fill(out, out + count, 0);
    return;
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    out[i] = device.samples[device.play];
    if (++device.play == size) device.play = 0;
  }
  device.played += 2ull * count;
}
