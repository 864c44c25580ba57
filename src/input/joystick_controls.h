#pragma once
// Joystick inputs as the bindings name them (JoyInputCode), the state of
// one joystick as the device reports it, and the device operations the
// sampler and the binding dialog use, passed in as plain functions so the
// portable code never sees SDL.
#include <array>
#include <cstdint>
#include <string>

constexpr int kJoystickAxisCount = 6;  // X, Y, Z, X-rotation, Y-rotation, Z-rotation
constexpr int kJoystickButtonCount = 32;
constexpr std::int32_t kJoystickAxisLimit = 1000;  // axes read -1000..1000

// JoyInputCode: 0 none; 1-12 the six axes, positive (odd) before negative
// (even); 13-44 buttons 0-31.
constexpr std::int32_t kJoyInputNone = 0;
constexpr std::int32_t kJoyFirstButtonCode = 13;
constexpr std::int32_t kJoyLastCode = kJoyFirstButtonCode + kJoystickButtonCount - 1;

struct JoystickReading {
  std::array<std::int32_t, kJoystickAxisCount> axes{};
  std::array<std::uint8_t, kJoystickButtonCount> buttons{};  // bit 7 set while pressed
};

// Whether `code` is active in `reading`: odd axis codes when the axis is
// at least 1, even ones when it is below 0, buttons by bit 7; any other
// code never.
bool ReadingControlActive(const JoystickReading& reading, std::int32_t code);

// A raw axis value (-32768..32767) as the device reports it: -1000..1000,
// with the inner half of each direction a dead zone that reads 0 and the
// rest stretched over the whole range. `rest` is where the axis stood when
// the joystick was opened: an axis resting at one end (a trigger) is
// measured from there, so released it reads 0 and fully pulled 1000 (or
// -1000 for one resting at the positive end).
std::int32_t ScaleJoystickAxis(std::int32_t raw, std::int32_t rest = 0);

struct JoystickAccess {
  int (*count)() = nullptr;  // joysticks present (0 when none are open)
  void (*poll)() = nullptr;  // reads every joystick's state once
  // False for a joystick number not below the count.
  bool (*controlActive)(std::int32_t joystick, std::int32_t code) = nullptr;
};

// No joysticks: the access the sampler uses unless given another.
JoystickAccess NoJoysticks();

struct JoystickControl {
  std::int32_t joystick = 0;
  std::int32_t code = kJoyInputNone;

  bool operator==(const JoystickControl&) const = default;
};

// The first active input over all joysticks, in joystick order and by
// code within one (axes X to Z-rotation, positive first, then buttons),
// from the last poll. Code 0 when nothing is active.
JoystickControl FirstActiveControl(const JoystickAccess& access);

// How the binding dialog names a joystick input, counting joysticks and
// buttons from 1: "Joy 1 Axis X+", "Joy 2 Axis RZ-", "Joy 1 Button 3"
// (button 2); empty for code 0 (unbound), "Joy 1 Input n" for a code
// beyond the buttons.
std::string JoystickInputName(std::int32_t joystick, std::int32_t code);
