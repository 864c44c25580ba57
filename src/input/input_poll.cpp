/*
 * Installs the controller poll into the frame loop's InputPoll slot and sets the cheat toggle
 * action, and uninstalling restores NoInputPoll and clears that action. Each poll applies the
 * cheat locks while cheats are on, then returns the controller sample.
 */
#include "input/input_poll.h"

#include "input/cheat_list.h"
#include "input/controller_sampler.h"
#include "session/session_commands.h"

std::uint32_t ControllerInputPoll() {
  if (CheatsEnabled()) ApplyCheatLocks();
  return SampleControllers();
}

void InstallControllerInput(const InputBindings& bindings, const JoystickAccess& joysticks) {
  StartControllerSampling(bindings, joysticks);
  InstalledActions.toggleCheats = ToggleCheats;
  InputPoll = ControllerInputPoll;
}

void UninstallControllerInput() {
  InputPoll = NoInputPoll;
  InstalledActions.toggleCheats = nullptr;
}
