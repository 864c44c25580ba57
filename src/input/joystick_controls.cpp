/*
 * Maps joystick input codes onto device readings and display names, scales raw axis values, and
 * supplies an empty JoystickAccess. FirstActiveControl asks the access's controlActive, so it sees
 * the state from the last poll.
 */
#include "input/joystick_controls.h"

namespace {

int NoCount() { return 0; }
void NoPoll() {}
bool NeverActive(std::int32_t, std::int32_t) { return false; }

}  // namespace

bool ReadingControlActive(const JoystickReading& reading, std::int32_t code) {
  if (code >= 1 && code < kJoyFirstButtonCode) {
    const std::int32_t axis = reading.axes[(code - 1) / 2];
    // Code 1 is axes[0] positive, code 2 is axes[0] negative, and code 3 is axes[1] positive. Odd
    // codes need a value of at least 1, and even codes need any negative value.
    return (code & 1) ? axis >= 1 : axis < 0;
  }
  if (code >= kJoyFirstButtonCode && code <= kJoyLastCode) {
    return (reading.buttons[code - kJoyFirstButtonCode] & 0x80) != 0;
  }
  return false;
}

std::int32_t ScaleJoystickAxis(std::int32_t raw, std::int32_t rest) {
  constexpr std::int32_t kAtEnd = 32000;
  // An axis resting at the negative end is shifted and halved so its travel spans 0..32767:
  // released at -32768 it gives 0, and fully pulled at 32767 it stays 32767.
  if (rest <= -kAtEnd) raw = (raw + 32768) / 2;
  if (rest >= kAtEnd) raw = (raw - 32768) / 2;
  const std::int32_t full = raw >= 0 ? 32767 : 32768;
  const std::int32_t magnitude = raw >= 0 ? raw : -raw;
  const std::int32_t deadZone = full / 2;
  if (magnitude <= deadZone) return 0;
  // For example, raw 24575 with full 32767 and dead zone 16383 gives 8192 * 1000 / 16384 = 500.
  std::int32_t scaled = (magnitude - deadZone) * kJoystickAxisLimit / (full - deadZone);
  if (scaled > kJoystickAxisLimit) scaled = kJoystickAxisLimit;
  return raw >= 0 ? scaled : -scaled;
}

JoystickAccess NoJoysticks() { return {NoCount, NoPoll, NeverActive}; }

JoystickControl FirstActiveControl(const JoystickAccess& access) {
  const int count = access.count();
  for (std::int32_t joystick = 0; joystick < count; ++joystick) {
    // Axis codes come before button codes and joystick 0 comes before joystick 1, and the first
    // hit ends the whole scan. The empty result is joystick 0, code 0.
    for (std::int32_t code = 1; code <= kJoyLastCode; ++code) {
      if (access.controlActive(joystick, code)) return {joystick, code};
    }
  }
  return {};
}

std::string JoystickInputName(std::int32_t joystick, std::int32_t code) {
  if (code == kJoyInputNone) return {};
  static const char* const kAxisNames[kJoystickAxisCount] = {"X", "Y", "Z", "RX", "RY", "RZ"};
  const std::string prefix = "Joy " + std::to_string(static_cast<std::int64_t>(joystick) + 1) + " ";
  if (code >= 1 && code < kJoyFirstButtonCode) {
    return prefix + "Axis " + kAxisNames[(code - 1) / 2] + ((code - 1) % 2 == 0 ? "+" : "-");
  }
  if (code >= kJoyFirstButtonCode && code <= kJoyLastCode) {
    return prefix + "Button " + std::to_string(code - kJoyFirstButtonCode + 1);
  }
  return prefix + "Input " + std::to_string(code);
}
