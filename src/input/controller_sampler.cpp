#include "input/controller_sampler.h"

#include <array>

#include "core/io_ports.h"
#include "input/keyboard_state.h"
#include "session/frame_loop.h"
#include "session/session_commands.h"

namespace {

constexpr std::uint32_t kMaxFrameSkipSetting = 10;

// The hotkeys sampled: function keys 0-16, then the Pause key.
constexpr int kPauseHotkey = kUsedFunctionKeys;
constexpr int kHotkeyCount = kUsedFunctionKeys + 1;

// The order hotkeys are tested in; a later one's command replaces an
// earlier one's when both are pressed in the same frame.
constexpr int kHotkeyOrder[kHotkeyCount] = {
    kFunctionSave,           kFunctionLoad,        kFunctionReset,         kFunctionFullscreen, kFunctionCheatEdit,
    kFunctionCheatSwitch,    kFunctionFrameSkipUp, kFunctionFrameSkipDown, kFunctionSlotUp,     kFunctionSlotDown,
    kFunctionScreenshot,     kFunctionDiskSideUp,  kFunctionDiskSideDown,  kFunctionInsertDisk, kFunctionBarcode,
    kFunctionRomInformation, kFunctionShowFps,     kPauseHotkey,
};

constexpr std::uint32_t kHotkeyCommand[kHotkeyCount] = {
    kCommandSaveState,      kCommandLoadState,   kCommandReset,      kCommandSlotUp,     kCommandSlotDown,
    kCommandCheatEdit,      kCommandCheatSwitch, kCommandScreenshot, kCommandBarcode,    kCommandFullscreen,
    kCommandRomInformation, kCommandFrameSkip,   kCommandFrameSkip,  kCommandDiskSideUp, kCommandDiskSideDown,
    kCommandInsertDisk,     kCommandShowFps,     kCommandUserPause,
};

// What one source (keyboard or joysticks) has down this frame.
struct SourceInputs {
  std::array<std::array<bool, kPadKeyCount>, kPadCount> pad{};
  std::array<bool, kHotkeyCount> hotkey{};
};

// What one source keeps from frame to frame.
struct SourceState {
  std::array<std::uint8_t, kPadCount> buttons{};  // bit n = PadButton n, auto-fire included
  std::array<std::array<std::int32_t, 2>, kPadCount> autoFireCounter{};
  std::array<bool, kHotkeyCount> held{};
};

InputBindings bindings;
JoystickAccess joysticks = NoJoysticks();
SourceState keyboardState;
SourceState joystickState;

SourceInputs KeyboardInputs() {
  const KeyboardSnapshot keys = TakeKeyboardSample();
  SourceInputs inputs;
  for (int pad = 0; pad < kPadCount; ++pad) {
    for (int key = 0; key < kPadKeyCount; ++key) {
      inputs.pad[pad][key] = KeyIsDown(keys, bindings.keyboard[pad].Keys[key]);
    }
  }
  for (int f = 0; f < kUsedFunctionKeys; ++f) inputs.hotkey[f] = KeyIsDown(keys, bindings.functionKeys[f]);
  inputs.hotkey[kPauseHotkey] = KeyIsDown(keys, bindings.pauseKey);
  return inputs;
}

bool JoystickActive(std::int32_t joystick, std::int32_t code) {
  return code != kJoyInputNone && joysticks.controlActive(joystick, code);
}

SourceInputs JoystickInputs() {
  joysticks.poll();
  SourceInputs inputs;
  for (int pad = 0; pad < kPadCount; ++pad) {
    const JoystickPad& pads = bindings.joystick[pad];
    for (int key = 0; key < kPadKeyCount; ++key) {
      inputs.pad[pad][key] = JoystickActive(pads.Numbers[key], pads.Codes[key]);
    }
  }
  for (int f = 0; f < kUsedFunctionKeys; ++f) {
    inputs.hotkey[f] = JoystickActive(bindings.functionJoyNumbers[f], bindings.functionJoyCodes[f]);
  }
  inputs.hotkey[kPauseHotkey] = JoystickActive(bindings.pauseJoyNumber, bindings.pauseJoyCode);
  return inputs;
}

// Pressed on the first frame the key is held, then once every 3 x speed + 1
// frames. Speeds come from the configuration unchecked: 64-bit arithmetic
// keeps a huge one from overflowing.
bool StepAutoFire(bool held, std::int32_t speed, std::int32_t& counter) {
  if (!held) {
    counter = 0;
    return false;
  }
  const bool pressed = counter == 0;
  counter = counter < 3LL * speed ? counter + 1 : 0;
  return pressed;
}

void FireHotkey(int hotkey) {
  if (hotkey == kFunctionFrameSkipUp && FrameSkipSetting < kMaxFrameSkipSetting) ++FrameSkipSetting;
  if (hotkey == kFunctionFrameSkipDown && FrameSkipSetting > 0) --FrameSkipSetting;
  PendingCommand = kHotkeyCommand[hotkey];
}

std::uint32_t Update(SourceState& state, const SourceInputs& inputs) {
  for (int pad = 0; pad < kPadCount; ++pad) {
    std::uint8_t buttons = 0;
    for (int button = 0; button < 8; ++button) buttons |= static_cast<std::uint8_t>(inputs.pad[pad][button] << button);
    const std::int32_t speeds[2] = {bindings.keyboard[pad].AutoASpeed, bindings.keyboard[pad].AutoBSpeed};
    for (int fire = 0; fire < 2; ++fire) {
      if (StepAutoFire(inputs.pad[pad][kAutoFireA + fire], speeds[fire], state.autoFireCounter[pad][fire])) {
        buttons |= static_cast<std::uint8_t>(1 << (kButtonA + fire));
      }
    }
    state.buttons[pad] = buttons;
  }
  std::uint32_t result = 0;
  for (const int hotkey : kHotkeyOrder) {
    if (!inputs.hotkey[hotkey]) {
      state.held[hotkey] = false;
    } else if (!state.held[hotkey]) {
      state.held[hotkey] = true;
      FireHotkey(hotkey);
      result = kStepCommand;
    }
  }
  return result;
}

}  // namespace

void StartControllerSampling(const InputBindings& newBindings, const JoystickAccess& access) {
  bindings = newBindings;
  joysticks = access;
  keyboardState = {};
  joystickState = {};
}

std::uint32_t SampleControllers() {
  std::uint32_t result = 0;
  if (KeyboardInputEnabled) {
    result |= Update(keyboardState, KeyboardInputs());
  } else {
    keyboardState = {};
  }
  if (JoystickInputEnabled && joysticks.count() > 0) {
    result |= Update(joystickState, JoystickInputs());
  } else {
    joystickState = {};
  }
  for (int pad = 0; pad < kPadCount; ++pad) {
    PadButtons[pad] = static_cast<std::uint8_t>(keyboardState.buttons[pad] | joystickState.buttons[pad]);
  }
  return result;
}
