#include "sound_capture.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/whole_file.h"
#include "core/sound_unit.h"
#include "nsf/nsf_player.h"
#include "session/game_image.h"
#include "wav_file.h"

namespace {

WavFile capture;
std::array<std::int16_t, kMaxSamplesPerFrame> frame;

void SetFormat(const RunOptions& options) {
  SetSoundFormat(options.rate, SamplesPerFrameAt(options.rate));
  SetSoundEngine(options.soundEngine, options.soundEffect);
}

bool OpenWav(const RunOptions& options) {
  if (capture.Open(options.wavPath, options.rate)) return true;
  std::fprintf(stderr, "qarnel-run: cannot write %s\n", options.wavPath.c_str());
  return false;
}

}  // namespace

bool IsNsfFile(const std::string& path) {
  // Only a regular file is looked into: a FIFO would never answer.
  const OpenedFile file = OpenRegularFile(path);
  if (file.state != FileState::kRead) return false;
  char magic[5] = {};
  const bool nsf = ::read(file.fd, magic, sizeof magic) == sizeof magic && std::memcmp(magic, "NESM\x1A", 5) == 0;
  ::close(file.fd);
  return nsf;
}

int RunNsf(const RunOptions& options) {
  SetFormat(options);
  if (!LoadNsf(options.file)) {
    std::fprintf(stderr, "qarnel-run: %s\n", LastLoadError().c_str());
    return 1;
  }
  const NsfHeader& header = LoadedNsfHeader();
  const std::uint32_t song = options.song.value_or(header.startingSong);
  if (song == 0 || song > header.totalSongs) {
    std::fprintf(stderr, "qarnel-run: song %u does not exist (the file has %u)\n", song, header.totalSongs);
    StopNsf();
    return 2;
  }
  if (!options.wavPath.empty() && !OpenWav(options)) {
    StopNsf();
    return 1;
  }
  StartSong(song);
  const std::uint32_t samplesPerFrame = SoundSamplesPerFrame();
  for (std::uint64_t left = static_cast<std::uint64_t>(options.seconds) * options.rate; left > 0;) {
    PlayNsfFrame(frame.data());
    const std::uint32_t used = left < samplesPerFrame ? static_cast<std::uint32_t>(left) : samplesPerFrame;
    if (capture.IsOpen()) capture.Append(frame.data(), used);
    left -= used;
  }
  StopNsf();
  return FinishSoundCapture(options) ? 0 : 1;
}

bool StartSoundCapture(const RunOptions& options) {
  if (options.wavPath.empty()) return true;
  SetFormat(options);
  ResetSound();
  return OpenWav(options);
}

// Every sample of the CPU time run so far (a frame's 29868 cycles are
// 735 or 736 samples at 44100 per second).
void CaptureSoundFrame() {
  if (!capture.IsOpen()) return;
  while (const std::uint32_t due = std::min(SoundSamplesDue(), kMaxSamplesPerFrame)) {
    RenderSoundSamples(frame.data(), due);
    capture.Append(frame.data(), due);
  }
}

bool FinishSoundCapture(const RunOptions& options) {
  if (!capture.IsOpen()) return true;
  if (capture.Finish()) return true;
  std::fprintf(stderr, "qarnel-run: cannot write %s\n", options.wavPath.c_str());
  return false;
}
