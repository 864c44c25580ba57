#pragma once
// The bindings a first run starts with (and any key an older settings file
// lacks): pad 1 on the arrows, X (A), Z (B), Right Shift (Select) and
// Enter (Start), or on a joystick's left stick and buttons; the emulator's
// functions on the F keys and a few named keys, Pause on P. No key serves
// two functions and none is Escape, which leaves the game. Values are
// virtual-key codes and joystick input codes as the settings file stores them.
#include <array>
#include <cstdint>

#include "input/input_bindings.h"

// Pad 1's keys in KeyboardPad::Keys order (A, B, Select, Start, Up, Down,
// Left, Right, auto-fire A, auto-fire B); the other pads start unbound.
extern const std::array<std::uint8_t, kPadKeyCount> kDefaultPad1Keys;
// Pad 1's joystick input codes on joystick 0, in the same order.
extern const std::array<std::int32_t, kPadKeyCount> kDefaultPad1JoystickCodes;
// Function keys 0-19 ("Function0".."Function19").
extern const std::array<std::uint8_t, kFunctionKeyCount> kDefaultFunctionKeys;
extern const std::uint8_t kDefaultPauseKey;
