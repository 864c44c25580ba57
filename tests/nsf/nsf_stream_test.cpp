#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/sound_analysis.h"
#include "core/sound_unit.h"
#include "nsf/nsf_fixture.h"
#include "nsf/nsf_player.h"
#include "session/sound_stream.h"
#include "session/sound_stream_buffer.h"
#include "support/ines_image.h"

namespace {

using namespace std::chrono_literals;

// The player's own stream thread calls the play routine and feeds the
// device; the test plays the device in small chunks, never ahead of what
// the thread has written.
TEST(NsfStream, ThreadPlaysTheTuneThroughTheDevice) {
  TempDir dir;
  NsfLayout shape;
  shape.data = PulseNote(0xBF, 0x0FE, 1);
  shape.play = static_cast<std::uint16_t>(0x8000 + shape.data.size() - 1);
  SetSoundFormat(44100, 735);
  SetSoundEngine(kEngineFast, kEffectNormal);
  ASSERT_TRUE(OpenSoundBuffer(44100, 735));
  ASSERT_TRUE(StartNsf(dir.Write("tune.nsf", MakeNsf(shape))));
  EXPECT_TRUE(StreamThreadRunning());
  EXPECT_TRUE(NsfPlaying());

  Samples heard;
  std::vector<std::int16_t> chunk(256);
  while (heard.size() < 22050) {
    std::this_thread::sleep_for(2ms);
    if (StreamWrittenBytes() < 2 * (heard.size() + 256)) continue;  // a slow machine: wait for the thread
    PlaySoundBuffer(chunk.data(), 256);
    heard.insert(heard.end(), chunk.begin(), chunk.end());
  }
  const double expected = 3579552.0 / 0x0FE / 32;
  EXPECT_NEAR(ZeroCrossingFrequency(heard, 11025, heard.size(), 44100), expected, expected * 0.01);

  // "Stop": the flag is cleared and the device stopped; it hears silence.
  SetNsfPlaying(false);
  StopSound();
  PlaySoundBuffer(chunk.data(), 256);
  EXPECT_EQ(Rms(Samples(chunk.begin(), chunk.end()), 0, 256), 0);

  StopNsf();
  EXPECT_FALSE(StreamThreadRunning());
  CloseSoundBuffer();
}

}  // namespace
