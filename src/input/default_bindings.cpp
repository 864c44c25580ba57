#include "input/default_bindings.h"

namespace {

// Windows virtual-key codes.
constexpr std::uint8_t kVkReturn = 0x0D;
constexpr std::uint8_t kVkPageUp = 0x21;
constexpr std::uint8_t kVkPageDown = 0x22;
constexpr std::uint8_t kVkLeft = 0x25;
constexpr std::uint8_t kVkUp = 0x26;
constexpr std::uint8_t kVkRight = 0x27;
constexpr std::uint8_t kVkDown = 0x28;
constexpr std::uint8_t kVkInsert = 0x2D;
constexpr std::uint8_t kVkF1 = 0x70;
constexpr std::uint8_t kVkRightShift = 0xA1;
constexpr std::uint8_t kVkEquals = 0xBB;
constexpr std::uint8_t kVkMinus = 0xBD;

constexpr std::uint8_t F(int n) { return static_cast<std::uint8_t>(kVkF1 + n - 1); }

// Joystick input codes: axes 1-12, buttons from 13.
constexpr std::int32_t kAxisXPlus = 1, kAxisXMinus = 2, kAxisYPlus = 3, kAxisYMinus = 4;
constexpr std::int32_t Button(int n) { return 13 + n; }

}  // namespace

const std::array<std::uint8_t, kPadKeyCount> kDefaultPad1Keys = {
    'X', 'Z', kVkRightShift, kVkReturn, kVkUp, kVkDown, kVkLeft, kVkRight, 0, 0,
};

// The usual pad layout: the right face button is A, the one below it B,
// then Back and Start.
const std::array<std::int32_t, kPadKeyCount> kDefaultPad1JoystickCodes = {
    Button(1), Button(0), Button(6), Button(7), kAxisYMinus, kAxisYPlus, kAxisXMinus, kAxisXPlus, 0, 0,
};

const std::array<std::uint8_t, kFunctionKeyCount> kDefaultFunctionKeys = {
    F(5),        // 0 Realtime Save
    F(7),        // 1 Realtime Load
    F(2),        // 2 Reset
    F(8),        // 3 RTS Slot Select Up
    F(6),        // 4 RTS Slot Select Down
    F(3),        // 5 Cheat Edit
    F(4),        // 6 Cheat Enable Switch
    F(12),       // 7 Screen Shot Save
    F(10),       // 8 Input Barcode
    F(11),       // 9 Fullscreen Switch
    F(1),        // 10 ROM Information
    kVkEquals,   // 11 Frame Skip Up
    kVkMinus,    // 12 Frame Skip Down
    kVkPageUp,   // 13 Disk Side Increase
    kVkPageDown, // 14 Disk Side Decrease
    kVkInsert,   // 15 Insert Disk
    F(9),        // 16 Show FPS
    0, 0, 0,     // 17-19 bind nothing
};

const std::uint8_t kDefaultPauseKey = 'P';
