#include "input/joystick_controls.h"

#include <gtest/gtest.h>

namespace {

TEST(JoystickControlsTest, AxisScalingHasAHalfRangeDeadZone) {
  const struct {
    std::int32_t raw, scaled;
  } cases[] = {
      {0, 0},        {16383, 0},      {-16384, 0}, {16384, 0},   {16400, 1},     {24575, 500},
      {32767, 1000}, {-32768, -1000}, {-16400, 0}, {-16402, -1}, {-24576, -500},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleJoystickAxis(c.raw), c.scaled) << c.raw;
}

TEST(JoystickControlsTest, AnAxisRestingAtOneEndIsMeasuredFromThere) {
  const struct {
    std::int32_t raw, rest, scaled;
  } cases[] = {
      {-32768, -32768, 0},  {0, -32768, 0},         {16384, -32768, 500}, {32767, -32768, 1000},  // trigger
      {32767, 32767, 0},    {-32768, 32767, -1000},                                               // inverted
      {-32768, 100, -1000}, {32767, -20000, 1000},  // rest near the middle: an ordinary axis
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleJoystickAxis(c.raw, c.rest), c.scaled) << c.raw << " at rest " << c.rest;
}

TEST(JoystickControlsTest, CodesTestAxesByDirectionAndButtonsByBit7) {
  JoystickReading reading;
  reading.axes = {1, -1, 0, 1000, -1000, 0};  // X, Y, Z, Rx, Ry, Rz
  reading.buttons[0] = 0x80;
  reading.buttons[31] = 0xFF;
  reading.buttons[5] = 0x7F;  // bit 7 clear: released
  const bool expected[] = {
      false,         // 0: none
      true,  false,  // X +, -
      false, true,   // Y
      false, false,  // Z at 0: neither
      true,  false,  // Rx
      false, true,   // Ry
      false, false,  // Rz
  };
  for (int code = 0; code < kJoyFirstButtonCode; ++code)
    EXPECT_EQ(ReadingControlActive(reading, code), expected[code]) << code;
  EXPECT_TRUE(ReadingControlActive(reading, 13));
  EXPECT_FALSE(ReadingControlActive(reading, 13 + 5));
  EXPECT_TRUE(ReadingControlActive(reading, 44));
  EXPECT_FALSE(ReadingControlActive(reading, 45));
  EXPECT_FALSE(ReadingControlActive(reading, -1));
}

JoystickReading readings[3];
int CountThree() { return 3; }
void NoPoll() {}
bool ReadingActive(std::int32_t joystick, std::int32_t code) { return ReadingControlActive(readings[joystick], code); }

TEST(JoystickControlsTest, FirstActiveControlGoesByJoystickThenCode) {
  const JoystickAccess access{CountThree, NoPoll, ReadingActive};
  for (auto& r : readings) r = {};
  EXPECT_EQ(FirstActiveControl(access), (JoystickControl{0, 0}));
  readings[2].axes[0] = -5;
  readings[1].buttons[0] = 0x80;
  readings[1].axes[5] = 3;
  EXPECT_EQ(FirstActiveControl(access), (JoystickControl{1, 11}));  // Rz positive before button 0
  readings[1] = {};
  EXPECT_EQ(FirstActiveControl(access), (JoystickControl{2, 2}));
  EXPECT_EQ(FirstActiveControl(NoJoysticks()), (JoystickControl{0, 0}));
}

TEST(JoystickControlsTest, InputsShowByName) {
  const struct {
    std::int32_t joystick, code;
    const char* name;
  } cases[] = {
      {0, 0, ""},
      {0, 1, "Joy 1 Axis X+"},
      {0, 2, "Joy 1 Axis X-"},
      {1, 4, "Joy 2 Axis Y-"},
      {0, 12, "Joy 1 Axis RZ-"},
      {0, 13, "Joy 1 Button 1"},
      {0, 15, "Joy 1 Button 3"},
      {3, 44, "Joy 4 Button 32"},
      {0, 45, "Joy 1 Input 45"},
  };
  for (const auto& c : cases) EXPECT_EQ(JoystickInputName(c.joystick, c.code), c.name) << c.code;
}

}  // namespace
