#pragma once
// One frame is 262 scanlines; StepScanline does everything but the CPU
// slice for one of them: rendering, mapper line hooks, the input poll,
// pacing, VBlank and NMI, the frame IRQ.
#include <cstdint>

#include "session/game_session.h"

enum StepResult : std::uint32_t {
  kStepIrq = 1,      // the two low bits hold one request: 1 IRQ, 2 NMI
  kStepNmi = 2,
  kStepStop = 4,     // stop the thread now
  kStepCommand = 8,  // PendingCommand holds a hotkey or pause command
};

// One frame of the console as it runs here, 262 lines of 114 CPU cycles at
// 1,789,773 Hz, in microseconds. Pacing holds the game to it, so a game,
// its music and its sampled sounds keep the console's speed and pitch.
constexpr std::uint32_t kFramePeriodUs = 16688;

extern std::uint32_t DrawThisFrame;     // 1: the current frame is rendered; 0 skipped; kFrameUndrawn
// A frame run exactly as a drawn one (same sprite-0 hits and overflow, same
// scroll updates) but with nothing drawn or presented: the runner's frames
// that no hash or screenshot will look at.
constexpr std::uint32_t kFrameUndrawn = 2;
extern std::uint32_t FrameSkipSetting;  // 0 automatic; N: draw one frame in N
extern std::uint32_t MaxFrameSkip;      // automatic mode gives up after this many late frames
extern std::uint32_t PendingCommand;    // the last hotkey command (see session_commands.h)
extern bool FrameReady;                 // line 240 of a drawn frame has passed
extern bool KeyboardInputEnabled;
extern bool JoystickInputEnabled;

// Samples the controllers into PadButtons once per frame (line 240) and
// returns 8 when a hotkey set PendingCommand, else 0. The play window
// installs the keyboard and joystick poll (input/input_poll.h); the runner
// installs its script.
extern std::uint32_t (*InputPoll)();

// Leaves the pads as they are and reports no hotkey.
std::uint32_t NoInputPoll();

void SetFrameSkip(std::uint32_t setting, std::uint32_t maximum);
void SetInputEnabled(bool keyboard, bool joystick);

// Power-on state of the loop: drawing on, skip counter and mode-3 counter 0.
void ResetFrameLoop();

std::uint32_t StepScanline();

// The microsecond clock pacing runs on, and how it waits. The default
// never waits, so headless runs (the runner, tests, benchmarks) go as fast
// as they can; the play window and the preview install SystemPacingClock()
// to play in real time; tests of the pacing install a fake.
struct PacingClock {
  std::uint64_t (*now)();
  void (*waitUntil)(std::uint64_t due);
};
extern PacingClock FramePacingClock;
PacingClock SystemPacingClock();
PacingClock UnpacedClock();

// Decides DrawThisFrame for the next frame and holds the game to one frame
// per kFramePeriodUs. Automatic skipping (setting 0) skips drawing to catch
// up when late; fixed skipping (setting N) draws one frame in N and waits
// for every frame's due time all the same, so the game keeps its speed.
// Either gives up catching up after MaxFrameSkip periods behind.
void PaceFrame();
