#pragma once
// The controller poll the play window installs into the frame loop's
// InputPoll slot (session/frame_loop.h).
#include <cstdint>

#include "input/input_bindings.h"
#include "input/joystick_controls.h"
#include "session/frame_loop.h"

// The play window's poll: writes the cheat locks while cheats are on, then
// samples keyboard and joysticks (controller_sampler.h).
std::uint32_t ControllerInputPoll();

// Before a game starts: installs ControllerInputPoll with these bindings
// and joysticks, and the cheat switch hotkey's action.
void InstallControllerInput(const InputBindings& bindings, const JoystickAccess& joysticks);

// After the game stopped: back to NoInputPoll, and no cheat switch.
void UninstallControllerInput();
