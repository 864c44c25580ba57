#pragma once
// Running whole frames without a window: for the soak run, the fuzzers and
// tests that drive games frame by frame.
#include <array>
#include <cstdint>

#include "session/emulation_thread.h"
#include "session/game_session.h"

// Once per process: a headless display, every frame drawn, no keyboard or
// joystick poll, sound at 44100 Hz, the exerciser program as disk BIOS.
void PrepareHeadlessRun();

// One frame (262 lines) with these pad buttons, then its sound. False when
// the loop ended early (stop command).
bool RunHeadlessFrame(GameSession& session, EmulationLoop& loop, const std::array<std::uint8_t, 4>& pads);
