#pragma once
// How a window commands the emulation thread: SessionCommand plus an
// auto-reset SessionEvent, looked at once per frame (and while paused).
#include <atomic>
#include <cstdint>

#include "base/auto_reset_event.h"

enum SessionCommandValue : std::uint32_t {
  kSessionStop = 1,
  kSessionPause = 2,
  kSessionResume = 3,
};

extern std::atomic<std::uint32_t> SessionCommand;
extern AutoResetEvent SessionEvent;

// While paused: the command's StepScanline bits if the event is
// signalled, else 0.
std::uint32_t PollSession();
// What the current SessionCommand means to a paused thread: stop gives
// kStepStop, resume kStepCommand (with PendingCommand "resume"), else 0.
std::uint32_t PausedCommandResult();
