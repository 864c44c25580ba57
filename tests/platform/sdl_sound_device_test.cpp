#ifdef QARNEL_HAVE_GUI
#include "platform/sdl/sdl_sound_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "session/sound_stream_buffer.h"

namespace {

// With SDL's dummy audio driver the device still runs its callback in real
// time, so the play position moves.
TEST(SdlSoundDevice, PlaysTheLoopingBufferAndCloses) {
  if (!OpenSound(44100, 735)) GTEST_SKIP() << "no SDL audio here: " << SoundDeviceError();
  EXPECT_TRUE(SoundOpen());
  EXPECT_EQ(SoundBufferBytes(), 5880u);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (PlayedSoundBytes() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(PlayedSoundBytes(), 0u);
  EXPECT_LT(GetPlayPosition().play, 5880u);
  CloseSound();
  EXPECT_FALSE(SoundOpen());
  EXPECT_FALSE(SoundBufferOpen());
}

}  // namespace
#endif
