#include "session/sound_stream.h"

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "base/auto_reset_event.h"
#include "core/sound_unit.h"
#include "session/sound_stream_buffer.h"

namespace {

constexpr std::uint32_t kMinimumLeadFrames = 3;

struct SoundStream {
  FrameSource source = RenderSoundFrame;
  StreamGate gate = nullptr;
  std::atomic<std::uint64_t> written{0};  // bytes; the write position is this modulo the buffer size
  std::array<std::array<std::int16_t, kStreamBlockBytes / 2>, kSoundBufferFrames> blocks{};
  std::thread thread;
  AutoResetEvent stop;
};

SoundStream stream;

// Keeps the write position a whole number of frames ahead of what was
// played: after a (re)opened device or a stall that let the device play
// past the written frames, writing resumes at the next frame boundary.
void Resynchronise(std::uint64_t played, std::uint32_t frameBytes, std::uint32_t bufferBytes) {
  const std::uint64_t written = stream.written;
  if (written >= played && written - played <= bufferBytes) return;
  stream.written = (played + frameBytes - 1) / frameBytes * frameBytes;
}

void StreamLoop() {
  while (!stream.stop.WaitFor(std::chrono::milliseconds(1))) {
    if (!SoundBufferOpen() || (stream.gate != nullptr && !stream.gate())) continue;
    const std::uint32_t bufferBytes = SoundBufferBytes();
    const std::uint32_t samplesPerFrame = bufferBytes / (2 * kSoundBufferFrames);
    if (samplesPerFrame == 0) continue;
    const std::uint64_t played = PlayedSoundBytes();
    Resynchronise(played, 2 * samplesPerFrame, bufferBytes);
    const std::uint32_t frames = FramesToRender(stream.written, played, samplesPerFrame);
    if (frames != 0) RenderFrames(frames);
  }
}

}  // namespace

std::uint32_t FramesToRender(std::uint64_t writtenBytes, std::uint64_t playedBytes, std::uint32_t samplesPerFrame) {
  const std::uint64_t frameBytes = 2ull * samplesPerFrame;
  const std::uint64_t bufferBytes = kSoundBufferFrames * frameBytes;
  const std::uint64_t lead = writtenBytes - playedBytes;
  if (lead >= kMinimumLeadFrames * frameBytes) return 0;
  return static_cast<std::uint32_t>((bufferBytes - lead) / frameBytes);
}

void RenderFrames(std::uint32_t count) {
  if (count > kSoundBufferFrames) count = kSoundBufferFrames;
  const std::uint32_t frameBytes = 2 * SoundSamplesPerFrame();
  for (std::uint32_t i = 0; i < count; ++i) stream.source(stream.blocks[i].data());
  const std::uint32_t bufferBytes = SoundBufferBytes();
  for (std::uint32_t i = 0; i < count; ++i) {
    WriteSound(bufferBytes == 0 ? 0 : static_cast<std::uint32_t>(stream.written % bufferBytes), stream.blocks[i].data(),
               frameBytes);
    stream.written += frameBytes;
  }
}

void StartStreamThread(FrameSource source, StreamGate gate) {
  StopStreamThread();
  stream.source = source;
  stream.gate = gate;
  stream.written = 0;
  stream.stop.TryTake();
  stream.thread = std::thread(StreamLoop);
}

void StopStreamThread() {
  if (!stream.thread.joinable()) return;
  stream.stop.Set();
  stream.thread.join();
  FreeSound();
}

bool StreamThreadRunning() { return stream.thread.joinable(); }

std::uint64_t StreamWrittenBytes() { return stream.written; }

void StartSoundThread(GameSession& session) {
  StartStreamThread(RenderSoundFrame, nullptr);
  session.SoundThreadRunning = true;
}

void StopSoundThread(GameSession& session) {
  StopStreamThread();
  session.SoundThreadRunning = false;
}
