#ifdef QARNEL_HAVE_GUI
#include "platform/qt/virtual_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "input/keyboard_state.h"

namespace {

TEST(VirtualKeysTest, QtKeysMapToWindowsCodes) {
  const struct {
    int key;
    bool keypad;
    int code;
  } cases[] = {
      {Qt::Key_A, false, 0x41},          {Qt::Key_Z, false, 0x5A},
      {Qt::Key_0, false, 0x30},          {Qt::Key_0, true, 0x60},
      {Qt::Key_9, true, 0x69},           {Qt::Key_F1, false, 0x70},
      {Qt::Key_F12, false, 0x7B},        {Qt::Key_Escape, false, 0x1B},
      {Qt::Key_Return, false, 0x0D},     {Qt::Key_Enter, true, 0x0D},
      {Qt::Key_Space, false, 0x20},      {Qt::Key_Left, false, 0x25},
      {Qt::Key_Up, false, 0x26},         {Qt::Key_Right, false, 0x27},
      {Qt::Key_Down, false, 0x28},       {Qt::Key_Home, true, 0x24},
      {Qt::Key_Shift, false, 0x10},      {Qt::Key_Control, false, 0x11},
      {Qt::Key_Alt, false, 0x12},        {Qt::Key_Exclam, false, 0x31},
      {Qt::Key_ParenRight, false, 0x30}, {Qt::Key_Plus, false, 0xBB},
      {Qt::Key_Plus, true, 0x6B},        {Qt::Key_Minus, false, 0xBD},
      {Qt::Key_Asterisk, true, 0x6A},    {Qt::Key_Slash, false, 0xBF},
      {Qt::Key_AsciiTilde, false, 0xC0}, {Qt::Key_BracketLeft, false, 0xDB},
      {Qt::Key_QuoteDbl, false, 0xDE},   {Qt::Key_unknown, false, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyFromQtKey(c.key, c.keypad), c.code) << std::hex << c.key;
}

TEST(VirtualKeysTest, CodesShowByName) {
  const struct {
    std::uint8_t code;
    const char* name;
  } cases[] = {
      {0, ""},          {0x26, "Up"},          {0x74, "F5"},    {0x87, "F24"},     {'X', "X"},
      {'7', "7"},       {0x0D, "Enter"},       {0x10, "Shift"}, {0xA1, "Right Shift"}, {0x66, "Num 6"},
      {0x6A, "Num *"},  {0xBD, "-"},           {0x21, "Page Up"}, {0x1B, "Escape"}, {0x13, "Pause"},
      {0xFF, "Key 255"},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyName(c.code).toStdString(), c.name) << int{c.code};
  // Every code a key maps to has a name of its own, never the fallback.
  for (int key : {Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_CapsLock, Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Menu,
                  Qt::Key_Semicolon, Qt::Key_Apostrophe, Qt::Key_Backslash, Qt::Key_NumLock}) {
    EXPECT_FALSE(VirtualKeyName(VirtualKeyFromQtKey(key, false)).startsWith("Key ")) << std::hex << key;
  }
}

QKeyEvent Key(QEvent::Type type, int key, quint32 scanCode, quint32 nativeKey = 0) {
  return QKeyEvent(type, key, Qt::NoModifier, scanCode, nativeKey, 0);
}

class RecordKeyEventTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearKeyboardState(); }
  static bool Down(std::uint8_t code) { return KeyIsDown(ReadKeyboardState(), code); }
};

TEST_F(RecordKeyEventTest, AReleaseCountsForTheKeyItsPressWasRecordedAs) {
  RecordKeyEvent(Key(QEvent::KeyPress, Qt::Key_A, 38));
  EXPECT_TRUE(Down('A'));
  RecordKeyEvent(Key(QEvent::KeyRelease, Qt::Key_Q, 38));  // the layout changed meanwhile
  EXPECT_FALSE(Down('A'));
  EXPECT_FALSE(Down('Q'));
}

TEST_F(RecordKeyEventTest, ShiftStaysDownWhileEitherSideIs) {
  RecordKeyEvent(Key(QEvent::KeyPress, Qt::Key_Shift, 50, 0xFFE1));
  RecordKeyEvent(Key(QEvent::KeyPress, Qt::Key_Shift, 62, 0xFFE2));
  EXPECT_TRUE(Down(0x10) && Down(0xA0) && Down(0xA1));
  RecordKeyEvent(Key(QEvent::KeyRelease, Qt::Key_Shift, 50, 0xFFE1));
  EXPECT_TRUE(Down(0x10));
  EXPECT_FALSE(Down(0xA0));
  RecordKeyEvent(Key(QEvent::KeyRelease, Qt::Key_Shift, 62, 0xFFE2));
  EXPECT_FALSE(Down(0x10) || Down(0xA1));
}

TEST_F(RecordKeyEventTest, ClearingReleasesEveryKey) {
  RecordKeyEvent(Key(QEvent::KeyPress, Qt::Key_Left, 113));
  RecordKeyEvent(Key(QEvent::KeyPress, Qt::Key_X, 53));
  EXPECT_TRUE(Down(0x25) && Down('X'));
  ClearKeyboardState();
  EXPECT_EQ(ReadKeyboardState(), KeyboardSnapshot{});
  SetKeyState(0, true);  // code 0 is "unbound" and never goes down
  EXPECT_EQ(ReadKeyboardState()[0], 0);
}

}  // namespace
#endif
