#include "library/browser_launch.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowserLaunchTest, GameSoundSampleRule) {
  const struct {
    std::int32_t enable, frequency, buffer;
    GameSoundSpec expected;
  } cases[] = {
      {1, 44100, 0, {true, 44100, 735}},  {1, 44100, 10, {true, 44100, 1465}},
      {1, 22050, 0, {true, 22050, 368}},  {1, 22050, 3, {true, 22050, 476}},
      {1, 11025, 2, {true, 44100, 881}},  {0, 22050, 5, {false, 44100, 735}},
  };
  for (const auto& c : cases) {
    EmulatorSettingsBlock settings{};
    settings[kSoundEnable] = c.enable;
    settings[kSoundFrequency] = c.frequency;
    settings[kSoundBufferSize] = c.buffer;
    EXPECT_EQ(GameSoundFor(settings), c.expected) << c.enable << " " << c.frequency << " " << c.buffer;
  }
}

TEST(BrowserLaunchTest, PreviewFrameSkipPair) {
  EmulatorSettingsBlock settings{};
  settings[kPreviewFrameSkipMode] = 1;
  settings[kPreviewMaxFrameSkip] = 6;
  settings[kPreviewFixFrameSkip] = 2;
  EXPECT_EQ(PreviewFrameSkip(settings), (FrameSkipPair{3, 6}));
  settings[kPreviewFrameSkipMode] = 0;
  EXPECT_EQ(PreviewFrameSkip(settings), (FrameSkipPair{0, 6}));
}

TEST(BrowserLaunchTest, DialogDirectoryKeepsTrailingSeparator) {
  EXPECT_EQ(DirectoryOfPath("/home/u/roms/game.nes"), "/home/u/roms/");
  EXPECT_EQ(DirectoryOfPath("/game.nes"), "/");
  EXPECT_EQ(DirectoryOfPath("game.nes"), "");
}

}  // namespace
