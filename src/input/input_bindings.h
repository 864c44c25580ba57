#pragma once
// The key and joystick bindings of the four pads and the function keys:
// the part of the configuration the binding dialog edits and the sampler
// works from (a copy taken when a game starts).
#include <array>
#include <cstdint>

#include "ui/config_settings.h"

// Positions in KeyboardPad::Keys and JoystickPad::Codes/Numbers: the eight
// pad buttons in PadButton order, then the two auto-fire keys.
constexpr int kAutoFireA = 8;
constexpr int kAutoFireB = 9;

// Function keys 0-16 post commands; 17-19 bind nothing.
constexpr int kUsedFunctionKeys = 17;
enum FunctionKey : int {
  kFunctionSave = 0,
  kFunctionLoad = 1,
  kFunctionReset = 2,
  kFunctionSlotUp = 3,
  kFunctionSlotDown = 4,
  kFunctionCheatEdit = 5,
  kFunctionCheatSwitch = 6,
  kFunctionScreenshot = 7,
  kFunctionBarcode = 8,
  kFunctionFullscreen = 9,
  kFunctionRomInformation = 10,
  kFunctionFrameSkipUp = 11,
  kFunctionFrameSkipDown = 12,
  kFunctionDiskSideUp = 13,
  kFunctionDiskSideDown = 14,
  kFunctionInsertDisk = 15,
  kFunctionShowFps = 16,
};

struct InputBindings {
  std::array<KeyboardPad, kPadCount> keyboard{};
  std::array<std::uint8_t, kFunctionKeyCount> functionKeys{};
  std::array<JoystickPad, kPadCount> joystick{};
  std::array<std::int32_t, kFunctionKeyCount> functionJoyCodes{};
  std::array<std::int32_t, kFunctionKeyCount> functionJoyNumbers{};
  // The Pause key and joystick input: pause or resume the game.
  std::uint8_t pauseKey = 0;
  std::int32_t pauseJoyCode = 0;
  std::int32_t pauseJoyNumber = 0;

  bool operator==(const InputBindings&) const = default;
};

InputBindings InputBindingsOf(const ProgramConfig& config);
// Writes the bindings back into the configuration, touching nothing else.
void StoreInputBindings(const InputBindings& bindings, ProgramConfig& config);
