#pragma once
// Values the browser derives from the settings when it starts a preview,
// a game or a tune.
#include <cstdint>
#include <string>

#include "config/config_settings.h"

// How a game's sound is set up: on or off, sample rate and samples per frame.
struct GameSoundSpec {
  bool enabled = false;
  std::uint32_t rate = 44100;
  std::uint32_t samples = 735;

  bool operator==(const GameSoundSpec&) const = default;
};

// With "Nes Sound Enable": 44100 gives 735 + 73 x buffer size samples,
// 22050 gives 368 + 36 x buffer size (any other rate counts as 44100);
// with sound off: (off, 44100, 735).
GameSoundSpec GameSoundFor(const EmulatorSettingsBlock& settings);

// The frame-skip pair (setting, maximum) for a mode, a maximum and a fixed
// skip: fixed mode (1) draws one frame in fixSkip + 1, automatic gives 0.
struct FrameSkipPair {
  std::uint32_t setting = 0;
  std::uint32_t maximum = 0;

  bool operator==(const FrameSkipPair&) const = default;
};
FrameSkipPair FrameSkipFor(std::int32_t mode, std::int32_t maxSkip, std::int32_t fixSkip);
FrameSkipPair PreviewFrameSkip(const EmulatorSettingsBlock& settings);

// A file's directory, up to and including its last "/" ("DialogDir").
std::string DirectoryOfPath(const std::string& path);
