#include "session/emulation_thread.h"

#include <chrono>
#include <thread>

#include "core/cartridge.h"
#include "core/cpu.h"
#include "core/ppu.h"
#include "core/sound_unit.h"
#include "session/cpu_slice.h"
#include "session/debug_digest.h"
#include "session/frame_loop.h"
#include "session/game_saves.h"
#include "session/power_on.h"
#include "session/session_commands.h"
#include "session/session_control.h"
#include "video/display_output.h"
#include "video/screenshot.h"

namespace {

std::thread emulationThread;

std::uint32_t Milliseconds() { return static_cast<std::uint32_t>(FramePacingClock.now() / 1000); }

void TakeScreenshot(GameSession& session) {
  const std::string name = FreeScreenshotName(session.PicDir, session.BaseName);
  const FileResult saved = SaveScreen(
      name, kScreenshotWidth, session.ScreenshotFullHeight ? kScreenshotFullHeight : kScreenshotShortHeight,
      session.PaletteNumber);
  ShowMessage(saved ? "Screen Saved to " + name : "Screen not saved to " + name + ": " + saved.reason);
  session.ScreenshotRequested = false;
}

void PresentFrame(GameSession& session) {
  if (session.ScreenshotRequested) TakeScreenshot(session);
  WriteDebugDigest();
  ++session.FrameCount;
  const std::uint32_t now = Milliseconds();
  if (now - session.FpsClock >= 500) {
    session.FrameRate = session.FrameCount * 1000 / (now - session.FpsClock);
    session.FrameCount = 0;
    session.FpsClock = now;
  }
  ShowFrame();
}

// Paused: wait for the next command. Returns its StepScanline bits.
std::uint32_t WaitWhilePaused(GameSession& session) {
  session.PauseAcknowledged = true;
  std::uint32_t result = 0;
  while (result == 0) {
    SessionEvent.Wait();  // blocks instead of spinning on zero-time-out polls
    result = PausedCommandResult();
  }
  session.PauseAcknowledged = false;
  return result;
}

// How often "Paused" is shown again: just inside the 60 frames a message
// lasts, so it stays on screen for as long as the game is paused.
constexpr int kPausedMessageFrames = 55;

// The player's Pause key: the game stands still on its last picture, which
// is shown again once a period with "Paused". The input poll goes on, so
// the Pause key resumes and the other hotkeys (save a state, screenshot)
// still work; the window's pause and stop commands are answered as in a
// running game. False when the thread must end.
bool HoldUserPause(GameSession& session) {
  if (InstalledActions.userPauseChanged != nullptr) InstalledActions.userPauseChanged(true);
  int untilMessage = 0;
  for (;;) {
    if (untilMessage-- <= 0) {
      ShowMessage("Paused");
      untilMessage = kPausedMessageFrames;
    }
    if (session.ScreenshotRequested) TakeScreenshot(session);
    ShowFrame();
    FramePacingClock.waitUntil(FramePacingClock.now() + kFramePeriodUs);
    if (InputPoll() & kStepCommand) {
      if (PendingCommand == kCommandUserPause) break;
      ActOnPendingCommand(session);
      untilMessage = kPausedMessageFrames;  // its own message first
    }
    if (SessionEvent.TryTake()) {
      const std::uint32_t command = SessionCommand.load();
      if (command == kSessionStop) return false;
      if (command == kSessionPause && (WaitWhilePaused(session) & kStepStop)) return false;
    }
  }
  ShowMessage("Resumed");
  if (InstalledActions.userPauseChanged != nullptr) InstalledActions.userPauseChanged(false);
  return true;
}

void EmulationThread(GameSession* session) {
  if (session->SoundEnabled) {
    while (!session->SoundThreadRunning) {
      // A window closed at once may stop the sound (or never start it)
      // before this thread saw it run: the stop command still ends it.
      if (SessionCommand.load() == kSessionStop) {
        session->ThreadRunning = false;
        return;
      }
      InputPoll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EmulationLoop loop;
  while (RunEmulationLine(*session, loop)) {
  }
  session->ThreadRunning = false;
}

}  // namespace

bool RunEmulationLine(GameSession& session, EmulationLoop& loop) {
  loop.balance = RunScanlineCpu(loop.balance, loop.runCpu != nullptr ? loop.runCpu : RunCpu);
  const bool frameEnds = Scanline == kVisibleLines;  // line 240: input, pacing, commands
  SoundLineDone(CyclesPerLine, loop.balance);
  std::uint32_t result = StepScanline();
  if ((result & kStepCommand) && PendingCommand == kCommandPause) {
    const std::uint32_t resumed = WaitWhilePaused(session);
    if (resumed & kStepStop) return false;
    result = resumed;
  }
  if (FrameReady) PresentFrame(session);
  if (result & kStepStop) return false;
  if (result & 3) {
    if (Cart.MapperNumber == 118) Cpu.P &= static_cast<std::uint8_t>(~0x04);
    RaiseInterrupt(static_cast<int>(result & 3));
    // The entry's cost is charged to the next line.
    if (Cart.ImageCrc == 0x098C672A) loop.balance -= 21;
    if (Cart.ImageCrc != 0xBFC7A2E9) loop.balance -= 7;
  }
  if (frameEnds && session.SavesWhilePlaying) KeepSavesUpToDate(session);
  if (result & kStepCommand) {
    if (PendingCommand == kCommandUserPause) return HoldUserPause(session);
    ActOnPendingCommand(session);
  }
  return true;
}

void StartEmulation(GameSession& session, bool soundEnabled) {
  // Assigning over a thread that is still joinable would end the program:
  // a thread left from an earlier start is stopped first.
  if (emulationThread.joinable()) StopEmulation(session);
  PowerOn(session);
  session.SoundEnabled = soundEnabled;
  session.PauseAcknowledged = false;
  SessionEvent.TryTake();  // no stale command from an earlier game
  SessionCommand = 0;
  session.ThreadRunning = true;  // before the thread exists, so a pause right away waits for it
  emulationThread = std::thread(EmulationThread, &session);
}

void StopEmulation(GameSession&) {
  SessionCommand = kSessionStop;
  SessionEvent.Set();
  if (emulationThread.joinable()) emulationThread.join();
  SessionEvent.TryTake();
}

void PauseEmulation(const GameSession& session) {
  SessionCommand = kSessionPause;
  SessionEvent.Set();
  while (!session.PauseAcknowledged && session.ThreadRunning) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ResumeEmulation() {
  SessionCommand = kSessionResume;
  SessionEvent.Set();
}
