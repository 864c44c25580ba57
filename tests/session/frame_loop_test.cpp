#include <gtest/gtest.h>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/io_ports.h"
#include "core/mapper_hooks.h"
#include "core/ppu.h"
#include "session/frame_loop.h"
#include "support/console_fixture.h"

namespace {

// A microsecond clock the test moves by hand; waiting moves it to the due time.
std::uint64_t fakeNow = 0;
std::uint64_t FakeNow() { return fakeNow; }
void FakeWaitUntil(std::uint64_t due) {
  if (due > fakeNow) fakeNow = due;
}

class FrameLoopTest : public ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    FramePacingClock = {FakeNow, FakeWaitUntil};
  }
  void TearDown() override {
    FramePacingClock = SystemPacingClock();
    Cart.VBlankMode = 0;
    ConsoleFixture::TearDown();
  }
  // Runs StepScanline until `line` has been stepped; returns that step's result.
  std::uint32_t StepThrough(std::uint32_t line) {
    std::uint32_t result = 0;
    for (;;) {
      const std::uint32_t current = Scanline;
      result = StepScanline();
      if (current == line) return result;
    }
  }
  std::vector<int> DrawnFrames(int frames) {
    std::vector<int> drawn;
    for (int frame = 1; frame <= frames; ++frame) {
      bool ready = false;
      for (int line = 0; line < 262; ++line) {
        StepScanline();
        ready |= FrameReady;
      }
      if (ready) drawn.push_back(frame);
    }
    return drawn;
  }
};

TEST_F(FrameLoopTest, FixedSkipDrawsOneFrameInN) {
  SetFrameSkip(1, 1);
  EXPECT_EQ(DrawnFrames(5), (std::vector<int>{1, 2, 3, 4, 5}));
  // The frame running when the setting changes is drawn; from the next
  // one on, one frame in three.
  SetFrameSkip(3, 1);
  EXPECT_EQ(DrawnFrames(8), (std::vector<int>{1, 2, 5, 8}));
}

TEST_F(FrameLoopTest, FixedSkipKeepsGameTimeWhileDrawingOneFrameInN) {
  // Frame Skip Up from automatic gives setting 1: every frame drawn, each
  // still held to its period instead of running thousands a second.
  for (const std::uint32_t setting : {1u, 3u, 10u}) {
    SetFrameSkip(setting, 5);
    fakeNow = 50'000'000;
    PaceFrame();  // the first frame finds the clock far behind: it starts from now
    const std::uint64_t start = fakeNow;
    const std::vector<int> drawn = DrawnFrames(60);
    EXPECT_EQ(fakeNow - start, 60u * kFramePeriodUs) << "setting " << setting;
    EXPECT_EQ(drawn.size(), (60 + setting - 1) / setting) << "setting " << setting;
  }
  // Late frames wait less until the game is back on time; too late, the
  // clock starts again from now instead of racing to catch up.
  SetFrameSkip(2, 2);
  fakeNow = 90'000'000;
  PaceFrame();
  fakeNow += 20'000;  // 20 ms late
  PaceFrame();
  EXPECT_EQ(fakeNow, 90'020'000u) << "no wait: the frame is already late";
  PaceFrame();
  EXPECT_EQ(fakeNow, 90'000'000u + 2 * kFramePeriodUs) << "the next one only waits for its own due time";
  fakeNow += 100'000;  // far beyond MaxFrameSkip periods
  PaceFrame();
  PaceFrame();
  EXPECT_EQ(fakeNow, 90'100'000u + 3 * kFramePeriodUs);
}

// The period is the console's frame: 262 lines of 114 cycles at 1,789,773 Hz.
TEST_F(FrameLoopTest, AFramePeriodIsTheConsolesFrame) {
  EXPECT_NEAR(kFramePeriodUs, 262.0 * 114 * 1e6 / 1'789'773, 0.5);
  SetFrameSkip(0, 5);
  fakeNow = 10'000'000;
  PaceFrame();
  const std::uint64_t start = fakeNow;
  DrawnFrames(600);
  EXPECT_NEAR(static_cast<double>(fakeNow - start) / 1e6, 600 / 59.92, 0.01) << "ten seconds of frames at 59.92 a second";
}

TEST_F(FrameLoopTest, AutomaticPacing) {
  SetFrameSkip(0, 4);
  // The first frame after power-on sees a huge elapsed time: its successor
  // is not drawn and the clock resynchronises.
  fakeNow = 100'000'000;
  PaceFrame();
  EXPECT_EQ(DrawThisFrame, 0u);
  // 5 ms into the next period: wait the rest of it, then draw.
  fakeNow += 5'000;
  PaceFrame();
  EXPECT_EQ(fakeNow, 100'000'000u + kFramePeriodUs);
  EXPECT_EQ(DrawThisFrame, 1u);
  // 40 ms late: the next frame is skipped, the clock only advances one period.
  fakeNow += kFramePeriodUs + 40'000;
  PaceFrame();
  EXPECT_EQ(DrawThisFrame, 0u);
  PaceFrame();  // 40 ms - one period behind: still skipping
  EXPECT_EQ(DrawThisFrame, 0u);
  // With MaxFrameSkip 2, being 40 ms late gives up catching up.
  SetFrameSkip(0, 2);
  fakeNow += 40'000;
  PaceFrame();
  const std::uint64_t gaveUpAt = fakeNow;
  fakeNow += 10'000;
  PaceFrame();
  EXPECT_EQ(DrawThisFrame, 1u);
  EXPECT_EQ(fakeNow, gaveUpAt + kFramePeriodUs) << "the period restarts from the moment it gave up";
}

struct VblankCase {
  std::uint32_t mode;
  std::uint32_t flagLine;
};

TEST_F(FrameLoopTest, VblankFlagAndNmiByTimingMode) {
  SetFrameSkip(1, 1);
  const VblankCase cases[] = {{0, 240}, {1, 240}, {2, 243}, {3, 240}};
  for (const VblankCase& c : cases) {
    Cart.VBlankMode = c.mode;
    PowerOn(session);
    CpuMemory[kPpuControl] = kControlNmi;
    std::uint32_t flagSeenAt = 0;
    std::uint32_t nmiAt = 0;
    for (std::uint32_t line = 0; line < 262; ++line) {
      CpuMemory[kPpuStatus] &= static_cast<std::uint8_t>(~kStatusVblank);
      const std::uint32_t result = StepScanline();
      if ((CpuMemory[kPpuStatus] & kStatusVblank) && flagSeenAt == 0) flagSeenAt = line;
      if ((result & 3) == kStepNmi) nmiAt = line;
    }
    EXPECT_EQ(flagSeenAt, c.flagLine) << "mode " << c.mode;
    EXPECT_EQ(nmiAt, 241u) << "mode " << c.mode;
  }
}

TEST_F(FrameLoopTest, Mode3RaisesTheFlagLateEveryOtherThreeFrames) {
  SetFrameSkip(1, 1);
  Cart.VBlankMode = 3;
  PowerOn(session);
  std::vector<std::uint32_t> lines;
  for (int frame = 0; frame < 7; ++frame) {
    std::uint32_t at = 0;
    for (std::uint32_t line = 0; line < 262; ++line) {
      CpuMemory[kPpuStatus] &= static_cast<std::uint8_t>(~kStatusVblank);
      StepScanline();
      if ((CpuMemory[kPpuStatus] & kStatusVblank) && at == 0) at = line;
    }
    lines.push_back(at);
  }
  EXPECT_EQ(lines, (std::vector<std::uint32_t>{240, 240, 240, 243, 243, 243, 240}));
}

TEST_F(FrameLoopTest, NmiOnlyWhenEnabledAndMode0ClearsTheFlagAtTheNmiLine) {
  SetFrameSkip(1, 1);
  CpuMemory[kPpuControl] = 0;
  EXPECT_EQ(StepThrough(241) & 3, 0u);
  EXPECT_EQ(CpuMemory[kPpuStatus] & kStatusVblank, 0);
  EXPECT_EQ(VblankState, 2u);
  CpuMemory[kPpuControl] = kControlNmi;
  StepThrough(240);
  EXPECT_EQ(CpuMemory[kPpuStatus] & kStatusVblank, kStatusVblank);
  EXPECT_EQ(VblankState, 1u);
  EXPECT_EQ(StepThrough(241) & 3, kStepNmi);
}

bool AlwaysIrq() { return true; }

TEST_F(FrameLoopTest, RequestsOnOneLineReplaceEachOther) {
  SetFrameSkip(1, 1);
  CpuMemory[kPpuControl] = kControlNmi;
  MapperLineHook = AlwaysIrq;  // a line hook firing on the NMI line wins
  EXPECT_EQ(StepThrough(241) & 3, kStepIrq);
  MapperLineHook = nullptr;
}

struct FrameIrqCase {
  std::uint32_t mapper;
  std::uint32_t crc;
  bool fires;
};

TEST_F(FrameLoopTest, FrameIrqAtLine233) {
  SetFrameSkip(1, 1);
  const FrameIrqCase cases[] = {{0, 0x12345678, true}, {20, 0x12345678, false}, {0, 0x322C9B09, false}};
  const std::uint32_t savedMapper = Cart.MapperNumber, savedCrc = Cart.ImageCrc;
  for (const FrameIrqCase& c : cases) {
    Cart.MapperNumber = c.mapper;
    Cart.ImageCrc = c.crc;
    FrameIrqEnabled = 1;
    EXPECT_EQ((StepThrough(233) & 3) == kStepIrq, c.fires) << c.mapper << " " << std::hex << c.crc;
    FrameIrqEnabled = 0;
    EXPECT_EQ(StepThrough(233) & 3, 0u);
  }
  Cart.MapperNumber = savedMapper;
  Cart.ImageCrc = savedCrc;
}

TEST_F(FrameLoopTest, SpriteZeroHitIsClearedWhenTheFrameWraps) {
  SetFrameSkip(1, 1);
  StepThrough(200);
  CpuMemory[kPpuStatus] |= kStatusSpriteZeroHit;
  StepThrough(260);
  EXPECT_TRUE(CpuMemory[kPpuStatus] & kStatusSpriteZeroHit);
  StepThrough(261);
  EXPECT_EQ(Scanline, 0u);
  EXPECT_FALSE(CpuMemory[kPpuStatus] & kStatusSpriteZeroHit);
}

}  // namespace
