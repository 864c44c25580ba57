#pragma once
// The key and joystick bindings of the four pads and the function keys:
// the part of the configuration the binding dialog edits and the sampler
// works from (a copy taken when a game starts).
#include <array>
#include <cstdint>

constexpr int kPadCount = 4;
constexpr int kPadKeyCount = 10;  // A, B, Select, Start, Up, Down, Left, Right, AutoA, AutoB
constexpr int kFunctionKeyCount = 20;

// One pad's keyboard bindings: virtual-key codes (0 = unbound).
struct KeyboardPad {
  std::array<std::uint8_t, kPadKeyCount> Keys{};
  std::int32_t AutoASpeed = 0;
  std::int32_t AutoBSpeed = 0;

  bool operator==(const KeyboardPad&) const = default;
};

// One pad's joystick bindings: an input code and a joystick number per key.
struct JoystickPad {
  std::array<std::int32_t, kPadKeyCount> Codes{};
  std::array<std::int32_t, kPadKeyCount> Numbers{};

  bool operator==(const JoystickPad&) const = default;
};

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
