#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "core/console_memory.h"
#include "core/cpu.h"
#include "session/emulation_thread.h"
#include "session/frame_loop.h"
#include "session/session_commands.h"
#include "support/console_fixture.h"
#include "video/headless_display.h"

namespace {

class EmulationThreadTest : public ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    // An endless loop that counts in RAM: INC $10 / JMP $8000.
    PrgRom[0] = 0xE6;
    PrgRom[1] = 0x10;
    PrgRom[2] = 0x4C;
    PrgRom[3] = 0x00;
    PrgRom[4] = 0x80;
    SetDisplayOutput(&display);
    SetFrameSkip(1, 1);  // unpaced: every frame drawn, as fast as it goes
  }
  void TearDown() override {
    SetDisplayOutput(nullptr);
    ConsoleFixture::TearDown();
  }
  void WaitForFrames(long count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (display.framesShown() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(display.framesShown(), count);
  }
  HeadlessDisplay display{2};
};

TEST_F(EmulationThreadTest, PausesResumesAndStopsFromAnotherThread) {
  StartEmulation(session, false);
  WaitForFrames(3);

  PauseEmulation(session);
  ASSERT_TRUE(session.PauseAcknowledged);
  // Paused: the console may be touched from here, and it stands still.
  const std::uint8_t counter = CpuMemory[0x10];
  const long frames = display.framesShown();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(CpuMemory[0x10], counter);
  EXPECT_EQ(display.framesShown(), frames);
  CpuMemory[0x10] = 0;

  ResumeEmulation();
  WaitForFrames(frames + 3);
  EXPECT_FALSE(session.PauseAcknowledged);

  StopEmulation(session);
  EXPECT_FALSE(session.ThreadRunning);
  const long stoppedAt = display.framesShown();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(display.framesShown(), stoppedAt);
}

TEST_F(EmulationThreadTest, StopWhilePausedEndsTheThread) {
  StartEmulation(session, false);
  PauseEmulation(session);
  ASSERT_TRUE(session.PauseAcknowledged);
  StopEmulation(session);
  EXPECT_FALSE(session.ThreadRunning);
}

TEST_F(EmulationThreadTest, HotkeyCommandsShowTheirMessages) {
  struct Case {
    std::uint32_t command;
    std::uint32_t slotBefore;
    const char* message;
    std::uint32_t slotAfter;
  };
  const Case cases[] = {
      {kCommandSlotUp, 3, "Real Time Save Slot 4", 4},
      {kCommandSlotUp, 9, "Real Time Save Slot 9", 9},
      {kCommandSlotDown, 0, "Real Time Save Slot 0", 0},
      {kCommandReset, 5, "Reset", 5},
  };
  for (const Case& c : cases) {
    session.SaveSlot = c.slotBefore;
    PendingCommand = c.command;
    ActOnPendingCommand(session);
    EXPECT_EQ(display.message(), c.message);
    EXPECT_EQ(session.SaveSlot, c.slotAfter);
  }
  FrameSkipSetting = 10;
  PendingCommand = kCommandFrameSkip;
  ActOnPendingCommand(session);
  EXPECT_EQ(display.message(), "Frame Skip 9");
  EXPECT_EQ(FrameSkipMessage(0), "Frame Skip Auto");
}

TEST_F(EmulationThreadTest, StartingAgainStopsTheRunningThreadFirst) {
  StartEmulation(session, false);
  WaitForFrames(2);
  StartEmulation(session, false);  // a second start must not leave the first thread running (or crash)
  const long frames = display.framesShown();
  WaitForFrames(frames + 2);
  StopEmulation(session);
  EXPECT_FALSE(session.ThreadRunning);
  const long stoppedAt = display.framesShown();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(display.framesShown(), stoppedAt) << "no thread is left presenting";
}

TEST_F(EmulationThreadTest, StateSlotsSayWhatHappened) {
  session.RtsDir = dir.path().string() + "/";
  session.BaseName = "game";
  session.SaveSlot = 4;
  const struct {
    std::uint32_t command;
    const char* message;
  } steps[] = {
      {kCommandLoadState, "Slot 4 is empty"},
      {kCommandSaveState, "State saved to slot 4"},
      {kCommandLoadState, "State loaded from slot 4"},
  };
  for (const auto& step : steps) {
    PendingCommand = step.command;
    ActOnPendingCommand(session);
    EXPECT_EQ(display.message(), step.message);
  }
  std::filesystem::resize_file(dir.path() / "game.st4", 100);
  PendingCommand = kCommandLoadState;
  ActOnPendingCommand(session);
  EXPECT_EQ(display.message(), "State load failed");
  session.RtsDir = dir.path().string() + "/missing/";
  PendingCommand = kCommandSaveState;
  ActOnPendingCommand(session);
  EXPECT_EQ(display.message(), "State save failed: No such file or directory");
}

TEST_F(EmulationThreadTest, AScreenshotThatCannotBeWrittenSaysSo) {
  session.PicDir = dir.path().string() + "/no such folder/";
  session.BaseName = "game";
  session.ScreenshotRequested = true;
  EmulationLoop loop;
  for (int line = 0; line < 262; ++line) RunEmulationLine(session, loop);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "no such folder"));
  EXPECT_EQ(display.message(), "Screen not saved to " + session.PicDir + "game.png: No such file or directory");
}

// The Pause key as the input poll reports it: each increment is one press.
std::atomic<int> pausePresses{0};
std::atomic<int> pauseChanges{0};
std::atomic<bool> lastPauseState{false};
std::uint32_t PausePoll() {
  static int seen = 0;  // emulation thread only
  if (pausePresses.load() == seen) return 0;
  ++seen;
  PendingCommand = kCommandUserPause;
  return kStepCommand;
}

TEST_F(EmulationThreadTest, ThePauseKeyHoldsTheGameUntilPressedAgain) {
  InputPoll = PausePoll;
  InstalledActions.userPauseChanged = [](bool paused) {
    lastPauseState = paused;
    ++pauseChanges;
  };
  StartEmulation(session, false);
  WaitForFrames(3);
  ++pausePresses;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (pauseChanges.load() < 1 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(pauseChanges.load(), 1);
  EXPECT_TRUE(lastPauseState.load());

  // The window's own pause still works on a paused game, and the game stands still.
  PauseEmulation(session);
  ASSERT_TRUE(session.PauseAcknowledged);
  const std::uint8_t counter = CpuMemory[0x10];
  EXPECT_EQ(display.message(), "Paused");
  ResumeEmulation();
  WaitForFrames(display.framesShown() + 20);  // still presented, with the message
  PauseEmulation(session);
  EXPECT_EQ(CpuMemory[0x10], counter);
  EXPECT_EQ(display.message(), "Paused") << "the message stays while the game is paused";
  ResumeEmulation();

  ++pausePresses;  // pressed again: the game goes on
  while (pauseChanges.load() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(pauseChanges.load(), 2);
  EXPECT_FALSE(lastPauseState.load());
  WaitForFrames(display.framesShown() + 3);
  PauseEmulation(session);
  EXPECT_NE(CpuMemory[0x10], counter);
  ResumeEmulation();
  StopEmulation(session);
  InputPoll = NoInputPoll;
  InstalledActions.userPauseChanged = nullptr;
}

TEST_F(EmulationThreadTest, ScreenshotsTakeTheNextFreeName) {
  session.PicDir = dir.path().string() + "/";
  session.BaseName = "game";
  EmulationLoop loop;
  for (const char* expected : {"game.png", "game_1.png"}) {
    session.ScreenshotRequested = true;
    for (int line = 0; line < 262; ++line) RunEmulationLine(session, loop);
    EXPECT_FALSE(session.ScreenshotRequested);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / expected)) << expected;
    EXPECT_EQ(display.message(), "Screen Saved to " + session.PicDir + expected);
  }
}

TEST_F(EmulationThreadTest, MessagesLastSixtyPresentedFrames) {
  ShowMessage("hello");
  for (int i = 0; i < 59; ++i) display.ShowFrame();
  EXPECT_EQ(display.message(), "hello");
  display.ShowFrame();
  EXPECT_EQ(display.message(), "");
}

}  // namespace
