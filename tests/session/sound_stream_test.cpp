#include "session/sound_stream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/sound_registers.h"
#include "core/sound_state.h"
#include "core/sound_unit.h"
#include "session/sound_stream_buffer.h"
#include "support/console_fixture.h"

namespace {

using namespace std::chrono_literals;

struct LeadCase {
  std::uint32_t samplesPerFrame;
  std::uint64_t lead;  // bytes written ahead of the play position
  std::uint32_t frames;
};

TEST(SoundStream, FramesToRenderFillUpToThePlayPosition) {
  const LeadCase cases[] = {
      {735, 1000, 3},   // (5880 - 1000) / 1470
      {735, 0, 4},      // empty: all four frames
      {735, 4409, 1},   // just under three frames ahead
      {735, 4410, 0},   // three frames ahead: enough
      {735, 5880, 0},   // full
      {368, 736, 3},    // 22050: (2944 - 736) / 736
      {368, 2208, 0},
  };
  for (const LeadCase& c : cases) {
    const std::uint64_t played = 123456 * 2;
    EXPECT_EQ(FramesToRender(played + c.lead, played, c.samplesPerFrame), c.frames) << c.samplesPerFrame << " " << c.lead;
  }
}

// A source whose frame n holds the value n in every sample.
std::atomic<int> framesMade{0};
std::atomic<bool> gateOpen{true};
void CountingSource(std::int16_t* block) {
  const int n = ++framesMade;
  std::fill(block, block + SoundSamplesPerFrame(), static_cast<std::int16_t>(n));
}
bool CountingGate() { return gateOpen; }

class SoundStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framesMade = 0;
    gateOpen = true;
    SetSoundFormat(44100, 735);
    ASSERT_TRUE(OpenSoundBuffer(44100, 735));
  }
  void TearDown() override {
    StopStreamThread();
    CloseSoundBuffer();
  }

  static std::vector<std::int16_t> PlayFromDevice(std::uint32_t count) {
    std::vector<std::int16_t> out(count);
    PlaySoundBuffer(out.data(), count);
    return out;
  }
};

TEST_F(SoundStreamTest, RenderFramesCopiesWholeFramesAtTheWritePosition) {
  gateOpen = false;  // the thread stays idle; the test renders
  StartStreamThread(CountingSource, CountingGate);
  RenderFrames(3);
  const std::vector<std::int16_t> played = PlayFromDevice(4 * 735);
  for (int frame = 0; frame < 4; ++frame) {
    EXPECT_EQ(played[frame * 735], frame < 3 ? frame + 1 : 0) << frame;
    EXPECT_EQ(played[frame * 735 + 734], frame < 3 ? frame + 1 : 0) << frame;
  }
  RenderFrames(2);  // frame 4 at the fourth slot, frame 5 wraps to the first
  const std::vector<std::int16_t> again = PlayFromDevice(4 * 735);
  EXPECT_EQ(again[0], 5);
  EXPECT_EQ(again[3 * 735], 4);
}

// A device that plays only what has been written (so the test cannot
// outrun a slow machine) must hear every frame once, in order: the thread
// never overwrites a frame that has not been played and never skips one.
TEST_F(SoundStreamTest, ThreadKeepsTheBufferFilledAheadOfThePlayPosition) {
  StartStreamThread(CountingSource, CountingGate);
  constexpr std::uint32_t kChunk = 256;
  constexpr int kFrames = 40;
  std::vector<std::int16_t> heard;
  int mostAhead = 0;
  while (heard.size() < kFrames * 735u) {
    mostAhead = std::max(mostAhead, framesMade - static_cast<int>(heard.size() / 735));
    if (StreamWrittenBytes() < 2 * (heard.size() + kChunk)) {
      std::this_thread::sleep_for(1ms);
      continue;
    }
    const std::vector<std::int16_t> chunk = PlayFromDevice(kChunk);
    heard.insert(heard.end(), chunk.begin(), chunk.end());
  }
  for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], static_cast<std::int16_t>(i / 735 + 1)) << i;
  EXPECT_LE(mostAhead, 5);
  StopStreamThread();
  EXPECT_FALSE(StreamThreadRunning());
}

TEST_F(SoundStreamTest, ClosedGateRendersNothing) {
  gateOpen = false;
  StartStreamThread(CountingSource, CountingGate);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(framesMade, 0);
  gateOpen = true;
  while (framesMade < 4) std::this_thread::sleep_for(1ms);
  StopStreamThread();
}

TEST_F(SoundStreamTest, StoppedDeviceIsSilentAndKeepsItsPosition) {
  RenderFrames(0);
  StopSound();
  const std::uint64_t before = PlayedSoundBytes();
  EXPECT_EQ(PlayFromDevice(100), std::vector<std::int16_t>(100, 0));
  EXPECT_EQ(PlayedSoundBytes(), before);
  PlaySound();
  PlayFromDevice(100);
  EXPECT_EQ(PlayedSoundBytes(), before + 200);
  EXPECT_EQ(GetPlayPosition().play, 200u);
}

using GameSoundStreamTest = ConsoleFixture;

// The emulation side writes registers while the stream thread renders and
// a device thread plays: the shared sound state must stay consistent (run
// this under ThreadSanitizer).
TEST_F(GameSoundStreamTest, RegistersWrittenWhileTheStreamRenders) {
  SetSoundFormat(44100, 735);
  SetSoundEngine(kEngineSlow, kEffectNormal);
  ResetSound();
  ASSERT_TRUE(OpenSoundBuffer(44100, 735));
  StartSoundThread(session);
  EXPECT_TRUE(session.SoundThreadRunning);
  std::atomic<bool> done{false};
  std::atomic<long> loudness{0};
  std::thread device([&] {
    std::vector<std::int16_t> chunk(256);
    while (!done) {
      PlaySoundBuffer(chunk.data(), 256);
      for (std::int16_t s : chunk) loudness += s < 0 ? -s : s;
      std::this_thread::sleep_for(2ms);
    }
  });
  for (int i = 0; i < 3000; ++i) {
    WriteSoundRegister(0x15, 0x0F);
    WriteSoundRegister(0x00, 0xBF);
    WriteSoundRegister(0x02, static_cast<std::uint8_t>(i));
    WriteSoundRegister(0x03, 0x09);
    WriteSoundRegister(0x0C, 0x3F);
    WriteSoundRegister(0x0F, 0x08);
    WriteVrc6Register(i % 10, static_cast<std::uint8_t>(i * 7));
    WriteNamcoRegister(i & 1, static_cast<std::uint8_t>(i));
    ReadSoundStatus();
    if (i % 100 == 0) std::this_thread::sleep_for(1ms);
  }
  std::this_thread::sleep_for(30ms);
  done = true;
  device.join();
  StopSoundThread(session);
  EXPECT_FALSE(session.SoundThreadRunning);
  EXPECT_FALSE(Sound.allocated);  // the work buffers went with the thread
  EXPECT_GT(loudness, 0);
  CloseSoundBuffer();
}

}  // namespace
