#include "input/controller_sampler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/io_ports.h"
#include "input/input_poll.h"
#include "input/keyboard_state.h"
#include "session/emulation_thread.h"
#include "session/frame_loop.h"
#include "session/session_commands.h"
#include "support/console_fixture.h"
#include "video/headless_display.h"

namespace {

// Joysticks under the test's control; polls are counted.
JoystickReading fakeReadings[2];
int fakeCount = 0;
int fakePolls = 0;
int FakeCount() { return fakeCount; }
void FakePoll() { ++fakePolls; }
bool FakeActive(std::int32_t joystick, std::int32_t code) {
  return joystick >= 0 && joystick < fakeCount && ReadingControlActive(fakeReadings[joystick], code);
}
bool AlwaysActive(std::int32_t, std::int32_t) { return true; }

constexpr std::uint8_t kKeyUp = 0x26, kKeyDown = 0x28, kKeyLeft = 0x25, kKeyRight = 0x27;

class ControllerSamplerTest : public ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    // Pad 1: arrows, Z/X for A/B, Enter for Start, Q/W auto-fire; pad 2: I/K/J/L.
    bindings.keyboard[0].Keys = {'Z', 'X', 'C', 0x0D, kKeyUp, kKeyDown, kKeyLeft, kKeyRight, 'Q', 'W'};
    bindings.keyboard[1].Keys = {'V', 'B', 0, 0, 'I', 'K', 'J', 'L', 0, 0};
    bindings.keyboard[2].Keys = {'N', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
    for (KeyboardPad& pad : bindings.keyboard) pad.AutoASpeed = pad.AutoBSpeed = 1;
    for (int f = 0; f < kUsedFunctionKeys; ++f) bindings.functionKeys[f] = static_cast<std::uint8_t>(0x70 + f);  // F1..
    fakeReadings[0] = fakeReadings[1] = JoystickReading{};
    fakeCount = 1;
    fakePolls = 0;
    Start();
    SetInputEnabled(true, true);
    FrameSkipSetting = 0;
    PendingCommand = 0;
  }
  void TearDown() override {
    ClearKeyboardState();
    SetInputEnabled(false, false);
    StartControllerSampling({}, NoJoysticks());
    ConsoleFixture::TearDown();
  }
  void Start(JoystickAccess access = {FakeCount, FakePoll, FakeActive}) { StartControllerSampling(bindings, access); }
  static void Hold(std::initializer_list<std::uint8_t> keys, bool down = true) {
    for (std::uint8_t key : keys) SetKeyState(key, down);
  }
  static std::uint8_t FunctionKey(int function) { return static_cast<std::uint8_t>(0x70 + function); }

  // The eight buttons of a pad as the game reads them after a strobe (bit n = read n).
  static std::uint8_t ReadPad(int pad) {
    WriteIoRegister(0x4016, 1);
    std::uint8_t buttons = 0;
    for (int read = 0; read < 8; ++read) {
      const std::uint8_t value = ReadIoRegister(static_cast<std::uint16_t>(0x4016 + pad % 2));
      buttons |= static_cast<std::uint8_t>(((value >> (pad / 2)) & 1) << read);
    }
    return buttons;
  }

  InputBindings bindings;
};

constexpr std::uint8_t Bit(int button) { return static_cast<std::uint8_t>(1 << button); }

TEST_F(ControllerSamplerTest, OppositeDirectionsCancelOnlyOnTheirOwnPad) {
  Hold({kKeyUp, kKeyDown, kKeyLeft, 'I'});
  SampleControllers();
  EXPECT_EQ(ReadPad(0), Bit(kButtonLeft));
  EXPECT_EQ(ReadPad(1), Bit(kButtonUp));
  Hold({kKeyUp, kKeyDown, kKeyLeft}, false);
  Hold({kKeyLeft, kKeyRight, kKeyUp});
  SampleControllers();
  EXPECT_EQ(ReadPad(0), Bit(kButtonUp));
}

TEST_F(ControllerSamplerTest, NinthReadWithoutStrobeIsAAgain) {
  Hold({'Z', 'M'});  // pad 1 A on bit 0, pad 3 B on bit 1 of the same port
  SampleControllers();
  WriteIoRegister(0x4016, 0);
  std::vector<int> reads;
  for (int i = 0; i < 9; ++i) reads.push_back(ReadIoRegister(0x4016));
  EXPECT_EQ(reads, (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0, 1}));
}

TEST_F(ControllerSamplerTest, AutoFirePressesOnFirstFrameThenEvery3xSpeedPlus1) {
  for (std::int32_t speed = 1; speed <= 5; ++speed) {
    bindings.keyboard[0].AutoASpeed = speed;
    Start();
    Hold({'Q'});
    std::vector<int> pressed;
    for (int frame = 0; frame < 40; ++frame) {
      SampleControllers();
      if (ReadPad(0) & Bit(kButtonA)) pressed.push_back(frame);
    }
    Hold({'Q'}, false);
    std::vector<int> expected;
    for (int frame = 0; frame < 40; frame += 3 * speed + 1) expected.push_back(frame);
    EXPECT_EQ(pressed, expected) << "speed " << speed;
  }
}

TEST_F(ControllerSamplerTest, ReleasingAutoFireRestartsWithAPressedFrame) {
  bindings.keyboard[0].AutoBSpeed = 5;
  Start();
  std::vector<bool> pressed;
  for (bool held : {true, true, false, true, true}) {
    Hold({'W'}, held);
    SampleControllers();
    pressed.push_back((ReadPad(0) & Bit(kButtonB)) != 0);
  }
  EXPECT_EQ(pressed, (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(ControllerSamplerTest, FunctionKeyFiresOncePerPress) {
  std::vector<std::uint32_t> results;
  std::vector<std::uint32_t> commands;
  for (bool held : {true, true, true, false, true}) {
    Hold({FunctionKey(kFunctionReset)}, held);
    PendingCommand = 0;
    results.push_back(SampleControllers());
    commands.push_back(PendingCommand);
  }
  EXPECT_EQ(results, (std::vector<std::uint32_t>{kStepCommand, 0, 0, 0, kStepCommand}));
  EXPECT_EQ(commands, (std::vector<std::uint32_t>{kCommandReset, 0, 0, 0, kCommandReset}));
}

TEST_F(ControllerSamplerTest, AKeyTappedBetweenTwoSamplesCountsOnce) {
  bindings.pauseKey = 'P';
  bindings.keyboard[0].Keys[kButtonStart] = 0x0D;
  Start();
  for (const std::uint8_t key : {std::uint8_t{'P'}, FunctionKey(kFunctionSave)}) {
    Hold({key});
    Hold({key}, false);  // down and up again before the frame's sample
    PendingCommand = 0;
    EXPECT_EQ(SampleControllers(), kStepCommand) << int{key};
    EXPECT_EQ(PendingCommand, key == 'P' ? kCommandUserPause : kCommandSaveState);
    EXPECT_EQ(SampleControllers(), 0u) << "once only";
  }
  Hold({0x0D});
  Hold({0x0D}, false);
  SampleControllers();
  EXPECT_EQ(ReadPad(0), Bit(kButtonStart)) << "a tapped pad button is seen for a frame";
  SampleControllers();
  EXPECT_EQ(ReadPad(0), 0);
}

TEST_F(ControllerSamplerTest, FrameSkipKeysStopAtTenAndZero) {
  auto press = [](int function, int times) {
    for (int i = 0; i < times; ++i) {
      Hold({FunctionKey(function)});
      SampleControllers();
      Hold({FunctionKey(function)}, false);
      SampleControllers();
    }
  };
  press(kFunctionFrameSkipUp, 11);
  EXPECT_EQ(FrameSkipSetting, 10u);
  EXPECT_EQ(PendingCommand, kCommandFrameSkip);
  press(kFunctionFrameSkipDown, 3);
  EXPECT_EQ(FrameSkipSetting, 7u);
  press(kFunctionFrameSkipDown, 11);
  EXPECT_EQ(FrameSkipSetting, 0u);
}

TEST_F(ControllerSamplerTest, LaterKeyInTestOrderWinsTheFrame) {
  // Order: 0, 1, 2, 9, 5, 6, 11, 12, 3, 4, 7, 13, 14, 15, 8, 10, 16.
  const struct {
    int first, second;
    std::uint32_t command;
  } cases[] = {
      {kFunctionSave, kFunctionFullscreen, kCommandFullscreen},
      {kFunctionFullscreen, kFunctionCheatEdit, kCommandCheatEdit},
      {kFunctionSlotUp, kFunctionFrameSkipDown, kCommandSlotUp},
      {kFunctionBarcode, kFunctionDiskSideDown, kCommandBarcode},
      {kFunctionShowFps, kFunctionRomInformation, kCommandShowFps},
  };
  for (const auto& c : cases) {
    Start();
    Hold({FunctionKey(c.first), FunctionKey(c.second)});
    EXPECT_EQ(SampleControllers(), kStepCommand);
    EXPECT_EQ(PendingCommand, c.command) << c.first << " with " << c.second;
    Hold({FunctionKey(c.first), FunctionKey(c.second)}, false);
  }
  // A frame-skip key changes the setting even when a later key takes the command.
  Start();
  Hold({FunctionKey(kFunctionFrameSkipUp), FunctionKey(kFunctionScreenshot)});
  SampleControllers();
  EXPECT_EQ(FrameSkipSetting, 1u);
  EXPECT_EQ(PendingCommand, kCommandScreenshot);
}

TEST_F(ControllerSamplerTest, JoystickFunctionsAreTestedAfterTheKeyboard) {
  bindings.functionJoyCodes[kFunctionSave] = kJoyFirstButtonCode + 2;
  Start();
  fakeReadings[0].buttons[2] = 0x80;
  Hold({FunctionKey(kFunctionShowFps)});
  SampleControllers();
  EXPECT_EQ(PendingCommand, kCommandSaveState);
}

TEST_F(ControllerSamplerTest, JoystickAxesAndButtonsPressPadButtons) {
  JoystickPad& pad = bindings.joystick[1];
  pad.Codes[kButtonLeft] = 2;                         // X negative
  pad.Codes[kButtonRight] = 1;                        // X positive
  pad.Codes[kButtonStart] = kJoyFirstButtonCode + 3;  // button 3
  pad.Numbers[kButtonStart] = 1;
  pad.Codes[kAutoFireA] = 8;  // X-rotation negative
  fakeCount = 2;
  Start();
  fakeReadings[0].axes[0] = -600;
  fakeReadings[0].axes[3] = -1;
  fakeReadings[1].buttons[3] = 0x80;
  SampleControllers();
  EXPECT_EQ(ReadPad(1), Bit(kButtonLeft) | Bit(kButtonStart) | Bit(kButtonA));
  EXPECT_EQ(fakePolls, 1);
}

TEST_F(ControllerSamplerTest, JoystickBindingWithCodeZeroIsNeverActive) {
  bindings.joystick[0].Codes[kButtonB] = kJoyFirstButtonCode;
  bindings.joystick[0].Numbers[kButtonB] = 3;
  bindings.joystick[0].Numbers[kButtonA] = 0;  // code 0 whatever the number
  Start({FakeCount, FakePoll, AlwaysActive});
  SampleControllers();
  EXPECT_EQ(ReadPad(0), Bit(kButtonB));
  EXPECT_EQ(PendingCommand, 0u);
}

TEST_F(ControllerSamplerTest, DisabledSourcesAreNotRead) {
  bindings.joystick[0].Codes[kButtonSelect] = kJoyFirstButtonCode;
  Start();
  fakeReadings[0].buttons[0] = 0x80;
  Hold({'Z', FunctionKey(kFunctionReset)});

  SetInputEnabled(false, true);
  EXPECT_EQ(SampleControllers(), 0u);
  EXPECT_EQ(ReadPad(0), Bit(kButtonSelect));

  SetInputEnabled(true, false);
  EXPECT_EQ(SampleControllers(), kStepCommand);
  EXPECT_EQ(ReadPad(0), Bit(kButtonA));
  EXPECT_EQ(fakePolls, 1);

  SetInputEnabled(true, true);
  fakeCount = 0;  // no joystick present: not polled
  SampleControllers();
  EXPECT_EQ(fakePolls, 1);
}

// Every message shown, in order: the unpaced thread runs far more than a
// message's 60 frames while this thread waits to stop it.
class MessageRecorder : public HeadlessDisplay {
 public:
  MessageRecorder() : HeadlessDisplay(2) {}
  void ShowMessage(const std::string& text) override {
    shown.push_back(text);  // the emulation thread's; read after it is joined
    HeadlessDisplay::ShowMessage(text);
  }
  std::vector<std::string> shown;
};

// Keys recorded on this thread while the emulation thread samples them: a
// held key counts once, a second press once more.
TEST_F(ControllerSamplerTest, KeysReachTheRunningEmulationThreadOncePerPress) {
  MessageRecorder display;
  SetDisplayOutput(&display);
  SetFrameSkip(1, 1);  // every frame drawn, no pacing waits
  InstallControllerInput(bindings, NoJoysticks());
  auto waitFrames = [&display](long frames) {
    const long until = display.framesShown() + frames;
    while (display.framesShown() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  StartEmulation(session, false);
  for (int press = 0; press < 2; ++press) {
    Hold({FunctionKey(kFunctionSlotUp)});
    waitFrames(5);
    Hold({FunctionKey(kFunctionSlotUp)}, false);
    waitFrames(5);
  }
  StopEmulation(session);
  UninstallControllerInput();
  SetDisplayOutput(nullptr);
  EXPECT_EQ(session.SaveSlot, 2u);
  EXPECT_EQ(display.shown, (std::vector<std::string>{"Real Time Save Slot 1", "Real Time Save Slot 2"}));
}

}  // namespace
