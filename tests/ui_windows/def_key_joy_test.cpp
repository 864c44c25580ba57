#ifdef QARNEL_HAVE_GUI
#include "ui/windows/def_key_joy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <set>

#include "config/config_bindings.h"
#include "core/io_ports.h"
#include "support/qt_app.h"
#include "ui/windows/def_key_joy_tags.h"

namespace {

// One joystick whose state the test sets.
JoystickReading stick;
int OneJoystick() { return 1; }
void NoPoll() {}
bool StickActive(std::int32_t joystick, std::int32_t code) {
  return joystick == 0 && ReadingControlActive(stick, code);
}

class DefKeyJoyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    stick = {};
  }
  // The dialog shown and active, with the focus in `edit`.
  static void Focus(TfmDefKeyJoy& dialog, QLineEdit* edit) {
    dialog.pcKJ->setCurrentWidget(edit->parentWidget());
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
  }
  static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
  }
  static JoystickAccess Stick() { return {OneJoystick, NoPoll, StickActive}; }
};

TEST_F(DefKeyJoyTest, PagesAndEditsShowTheBindingsOfTheirTags) {
  InputBindings bindings;
  bindings.keyboard[1].Keys[kButtonRight] = 0x27;
  bindings.functionKeys[kFunctionReset] = 0x71;
  bindings.functionKeys[kFunctionSave] = 0x72;
  bindings.functionJoyNumbers[kFunctionFrameSkipUp] = 1;
  bindings.functionJoyCodes[kFunctionFrameSkipUp] = 14;
  bindings.joystick[3].Codes[kAutoFireB] = 44;
  bindings.joystick[0].Codes[kButtonLeft] = 2;
  bindings.keyboard[0].Keys[kButtonSelect] = 0xA1;
  bindings.keyboard[0].Keys[kButtonStart] = 0x0D;
  bindings.keyboard[0].Keys[kButtonA] = 'X';
  bindings.pauseKey = 'P';
  TfmDefKeyJoy dialog(bindings, Stick());

  EXPECT_EQ(dialog.windowTitle(), "Define Keyboard and Joystick");
  const QStringList titles = {"Functions", "Joypad 1", "Joypad 2", "Joypad 3", "JoyPad 4"};
  ASSERT_EQ(dialog.pcKJ->count(), titles.size());
  for (int page = 0; page < titles.size(); ++page) EXPECT_EQ(dialog.pcKJ->tabText(page), titles[page]);

  // Keys and joystick inputs show by name; the settings keep the codes.
  EXPECT_EQ(dialog.KeyEdit(23)->objectName(), "ed2Right");
  EXPECT_EQ(dialog.KeyEdit(23)->text(), "Right");
  EXPECT_EQ(dialog.KeyEdit(50)->objectName(), "edReset");
  EXPECT_EQ(dialog.KeyEdit(50)->text(), "F2");
  EXPECT_EQ(dialog.KeyEdit(51)->text(), "F3");
  EXPECT_EQ(dialog.KeyEdit(15)->text(), "Right Shift");
  EXPECT_EQ(dialog.KeyEdit(14)->text(), "Enter");
  EXPECT_EQ(dialog.KeyEdit(16)->text(), "X");
  EXPECT_EQ(dialog.KeyEdit(kPauseTag)->objectName(), "edPause");
  EXPECT_EQ(dialog.KeyEdit(kPauseTag)->text(), "P");
  EXPECT_EQ(dialog.JoystickEdit(61)->text(), "Joy 2 Button 2");
  EXPECT_EQ(dialog.JoystickEdit(12)->text(), "Joy 1 Axis X-");
  EXPECT_EQ(dialog.JoystickEdit(49)->objectName(), "ed4BAJ");
  EXPECT_EQ(dialog.JoystickEdit(49)->text(), "Joy 1 Button 32");
  EXPECT_EQ(dialog.KeyEdit(10)->text(), "");  // unbound
  EXPECT_EQ(dialog.KeyEdit(10)->placeholderText(), "Not bound");
  EXPECT_TRUE(dialog.findChild<QLabel*>("lHint")->text().contains("Escape clears"));
}

TEST_F(DefKeyJoyTest, KeyPressesFillThePadPageInTabOrder) {
  TfmDefKeyJoy dialog({}, Stick());
  Focus(dialog, dialog.KeyEdit(10));  // pad 1 Up
  // Up, Down, Left, Right, Start, Select, A, B, auto A, auto B.
  for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return, Qt::Key_Shift, Qt::Key_Z,
                  Qt::Key_X, Qt::Key_A, Qt::Key_S}) {
    Press(key);
  }
  const std::array<std::uint8_t, kPadKeyCount> expected = {'Z', 'X', 0x10, 0x0D, 0x26, 0x28, 0x25, 0x27, 'A', 'S'};
  EXPECT_EQ(dialog.Bindings().keyboard[0].Keys, expected);
  EXPECT_EQ(dialog.KeyEdit(16)->text(), "Z");
  EXPECT_EQ(QApplication::focusWidget(), dialog.JoystickEdit(10));  // the joystick column follows
}

TEST_F(DefKeyJoyTest, EscapeClearsABindingInsteadOfClosing) {
  InputBindings bindings;
  bindings.keyboard[2].Keys[kButtonA] = 'Z';
  bindings.joystick[2].Numbers[kButtonA] = 2;
  bindings.joystick[2].Codes[kButtonA] = 20;
  TfmDefKeyJoy dialog(bindings, Stick());
  Focus(dialog, dialog.KeyEdit(36));
  Press(Qt::Key_Escape);
  EXPECT_EQ(dialog.KeyEdit(36)->text(), "");
  EXPECT_EQ(dialog.Bindings().keyboard[2].Keys[kButtonA], 0);
  EXPECT_TRUE(dialog.isVisible());

  Focus(dialog, dialog.JoystickEdit(36));
  Press(Qt::Key_Q);  // typing does nothing in a joystick edit
  EXPECT_EQ(dialog.JoystickEdit(36)->text(), "Joy 3 Button 8");
  Press(Qt::Key_Escape);
  EXPECT_EQ(dialog.JoystickEdit(36)->text(), "");
  EXPECT_EQ(dialog.Bindings().joystick[2].Numbers[kButtonA], 0);
  EXPECT_EQ(dialog.Bindings().joystick[2].Codes[kButtonA], 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
}

TEST_F(DefKeyJoyTest, JoystickEditPollsEvery100msWhileFocused) {
  TfmDefKeyJoy dialog({}, Stick());
  EXPECT_EQ(dialog.tmJoystick->interval(), 100);
  EXPECT_FALSE(dialog.tmJoystick->isActive());
  Focus(dialog, dialog.JoystickEdit(57));  // screenshot
  EXPECT_TRUE(dialog.tmJoystick->isActive());

  dialog.tmJoystickTimer();  // nothing pressed: unchanged
  EXPECT_EQ(dialog.JoystickEdit(57)->text(), "");
  stick.buttons[0] = 0x80;
  stick.buttons[5] = 0x80;
  dialog.tmJoystickTimer();
  EXPECT_EQ(dialog.JoystickEdit(57)->text(), "Joy 1 Button 1");
  EXPECT_EQ(dialog.Bindings().functionJoyCodes[kFunctionScreenshot], 13);

  Focus(dialog, dialog.KeyEdit(57));
  EXPECT_FALSE(dialog.tmJoystick->isActive());
}

TEST_F(DefKeyJoyTest, TrackBarsSetTheAutoFireSpeeds) {
  InputBindings bindings;
  bindings.keyboard[2].AutoBSpeed = 2;
  TfmDefKeyJoy dialog(bindings, Stick());
  QSlider* bar = dialog.AutoFireSpeed(3, 1);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->objectName(), "tb3BA");
  EXPECT_EQ(bar->minimum(), 1);
  EXPECT_EQ(bar->maximum(), 5);
  EXPECT_EQ(bar->value(), 2);
  bar->setValue(5);
  dialog.AutoFireSpeed(1, 0)->setValue(3);
  EXPECT_EQ(dialog.Bindings().keyboard[2].AutoBSpeed, 5);
  EXPECT_EQ(dialog.Bindings().keyboard[0].AutoASpeed, 3);
}

TEST_F(DefKeyJoyTest, TagsReachEveryBindingOnce) {
  InputBindings bindings;
  std::set<const void*> reached;
  for (int tag = 0; tag < 70; ++tag) {
    std::uint8_t* key = KeyBindingOfTag(bindings, tag);
    const JoystickBindingRef joystick = JoystickBindingOfTag(bindings, tag);
    const bool isTag = tag >= 10 && tag <= kPauseTag;
    EXPECT_EQ(key != nullptr, isTag) << tag;
    EXPECT_EQ(joystick.code != nullptr, isTag) << tag;
    if (key != nullptr) {
      EXPECT_TRUE(reached.insert(key).second) << tag;
    }
    if (joystick.code != nullptr) {
      EXPECT_TRUE(reached.insert(joystick.code).second) << tag;
    }
  }
  EXPECT_EQ(KeyBindingOfTag(bindings, 45), &bindings.keyboard[3].Keys[kButtonSelect]);
  EXPECT_EQ(KeyBindingOfTag(bindings, 53), &bindings.functionKeys[kFunctionSlotUp]);
  EXPECT_EQ(JoystickBindingOfTag(bindings, 66).number, &bindings.functionJoyNumbers[kFunctionShowFps]);
  EXPECT_EQ(KeyBindingOfTag(bindings, kPauseTag), &bindings.pauseKey);
  EXPECT_EQ(JoystickBindingOfTag(bindings, kPauseTag).code, &bindings.pauseJoyCode);
}

TEST_F(DefKeyJoyTest, StoringBindingsLeavesTheRestOfTheConfiguration) {
  ProgramConfig config;
  config.CheatDir = "/cheats/";
  config.KeyBoard[0].Keys[0] = 'Z';
  InputBindings bindings = InputBindingsOf(config);
  EXPECT_EQ(bindings.keyboard[0].Keys[0], 'Z');
  bindings.functionJoyCodes[3] = 17;
  StoreInputBindings(bindings, config);
  EXPECT_EQ(config.JoyStickFunctionCodes[3], 17);
  EXPECT_EQ(config.CheatDir, "/cheats/");
  EXPECT_EQ(InputBindingsOf(config), bindings);
}

}  // namespace
#endif
