/*
 * Derives, from the settings block, the sound setup and frame-skip pairs used to start a preview,
 * game or tune, and cuts a path down to its directory.
 */
#include "library/browser_launch.h"

GameSoundSpec GameSoundFor(const EmulatorSettingsBlock& settings) {
  if (settings[kSoundEnable] == 0) return {};
  const auto buffer = static_cast<std::uint32_t>(settings[kSoundBufferSize]);
  // With buffer size 2 this gives 368 + 72 = 440 samples per frame, against 735 + 146 = 881 at
  // 44100.
  if (settings[kSoundFrequency] == 22050) return {true, 22050, 368 + 36 * buffer};
  return {true, 44100, 735 + 73 * buffer};
}

FrameSkipPair FrameSkipFor(std::int32_t mode, std::int32_t maxSkip, std::int32_t fixSkip) {
  const auto maximum = static_cast<std::uint32_t>(maxSkip);
  if (mode == 1) return {static_cast<std::uint32_t>(fixSkip) + 1, maximum};
  return {0, maximum};
}

FrameSkipPair PreviewFrameSkip(const EmulatorSettingsBlock& settings) {
  return FrameSkipFor(settings[kPreviewFrameSkipMode], settings[kPreviewMaxFrameSkip], settings[kPreviewFixFrameSkip]);
}

std::string DirectoryOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
