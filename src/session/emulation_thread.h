#pragma once
// The thread that runs the console line by line, and the window side of
// the protocol that starts, pauses, resumes and stops it.
#include "session/game_session.h"

// The loop's own state between lines.
struct EmulationLoop {
  int balance = 0;  // CPU cycles carried into the next line
  int (*runCpu)(int budget) = nullptr;  // RunCpu unless a tracer steps instructions
};

// One line of the loop: CPU slice, StepScanline, pause handling, frame
// presentation, interrupt entry and hotkey commands. False when the loop
// must end (stop command).
bool RunEmulationLine(GameSession& session, EmulationLoop& loop);

// Powers the console on and starts the thread. With sound, the thread
// waits for the sound thread to run before its first line.
void StartEmulation(GameSession& session, bool soundEnabled);
// Sends the stop command and waits for the thread to end.
void StopEmulation(GameSession& session);
// Sends the pause command and waits until the thread has paused; after
// that the caller may touch console state until ResumeEmulation.
void PauseEmulation(const GameSession& session);
void ResumeEmulation();
