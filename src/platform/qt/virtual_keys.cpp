#include "platform/qt/virtual_keys.h"

#include <QKeyEvent>
#include <array>

#include "input/keyboard_state.h"

namespace {

// One key: its Qt key, its virtual-key code and the name the binding
// dialog shows for the code (the first named row of a code gives its
// name; rows without one are other Qt keys on the same code). A row with
// Qt key 0 only names a code no Qt key maps to directly.
struct KeyRow {
  int qtKey;
  std::uint8_t virtualKey;
  const char* name = nullptr;
};

constexpr std::uint8_t kShift = 0x10;
constexpr std::uint8_t kControl = 0x11;
constexpr std::uint8_t kAlt = 0x12;

// Keys away from the keypad whose code is not their letter or digit.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, 0x08, "Backspace"},
    {Qt::Key_Tab, 0x09, "Tab"},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C, "Clear"},
    {Qt::Key_Return, 0x0D, "Enter"},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, kShift, "Shift"},
    {Qt::Key_Control, kControl, "Ctrl"},
    {Qt::Key_Alt, kAlt, "Alt"},
    {Qt::Key_AltGr, kAlt},
    {Qt::Key_Pause, 0x13, "Pause"},
    {Qt::Key_CapsLock, 0x14, "Caps Lock"},
    {Qt::Key_Escape, 0x1B, "Escape"},
    {Qt::Key_Space, 0x20, "Space"},
    {Qt::Key_PageUp, 0x21, "Page Up"},
    {Qt::Key_PageDown, 0x22, "Page Down"},
    {Qt::Key_End, 0x23, "End"},
    {Qt::Key_Home, 0x24, "Home"},
    {Qt::Key_Left, 0x25, "Left"},
    {Qt::Key_Up, 0x26, "Up"},
    {Qt::Key_Right, 0x27, "Right"},
    {Qt::Key_Down, 0x28, "Down"},
    {Qt::Key_Select, 0x29, "Select"},
    {Qt::Key_Print, 0x2C, "Print Screen"},
    {Qt::Key_SysReq, 0x2C},
    {Qt::Key_Insert, 0x2D, "Insert"},
    {Qt::Key_Delete, 0x2E, "Delete"},
    {Qt::Key_Help, 0x2F, "Help"},
    {Qt::Key_Meta, 0x5B, "Left Super"},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C, "Right Super"},
    {Qt::Key_Menu, 0x5D, "Menu"},
    {Qt::Key_Sleep, 0x5F, "Sleep"},
    {Qt::Key_NumLock, 0x90, "Num Lock"},
    {Qt::Key_ScrollLock, 0x91, "Scroll Lock"},
    // The side-specific modifier codes the play window records besides the neutral ones.
    {0, 0xA0, "Left Shift"},
    {0, 0xA1, "Right Shift"},
    {0, 0xA2, "Left Ctrl"},
    {0, 0xA3, "Right Ctrl"},
    {0, 0xA4, "Left Alt"},
    {0, 0xA5, "Right Alt"},
    // Punctuation (OEM keys) and the shifted symbols of the US layout.
    {Qt::Key_Exclam, 0x31},
    {Qt::Key_At, 0x32},
    {Qt::Key_NumberSign, 0x33},
    {Qt::Key_Dollar, 0x34},
    {Qt::Key_Percent, 0x35},
    {Qt::Key_AsciiCircum, 0x36},
    {Qt::Key_Ampersand, 0x37},
    {Qt::Key_Asterisk, 0x38},
    {Qt::Key_ParenLeft, 0x39},
    {Qt::Key_ParenRight, 0x30},
    {Qt::Key_Semicolon, 0xBA, ";"},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB, "="},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC, ","},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD, "-"},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE, "."},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF, "/"},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0, "`"},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB, "["},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC, "\\"},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD, "]"},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE, "'"},
    {Qt::Key_QuoteDbl, 0xDE},
};

// Keypad keys that have codes of their own; the keypad's navigation keys
// (Num Lock off) and Enter share the main keys' codes.
constexpr KeyRow kKeypadKeys[] = {
    {Qt::Key_Asterisk, 0x6A, "Num *"}, {Qt::Key_Plus, 0x6B, "Num +"},  {Qt::Key_Minus, 0x6D, "Num -"},
    {Qt::Key_Period, 0x6E, "Num ."},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F, "Num /"},
};

std::uint8_t Lookup(const KeyRow* begin, const KeyRow* end, int qtKey) {
  for (const KeyRow* row = begin; row != end; ++row) {
    if (row->qtKey != 0 && row->qtKey == qtKey) return row->virtualKey;
  }
  return 0;
}

const char* NameIn(const KeyRow* begin, const KeyRow* end, std::uint8_t code) {
  for (const KeyRow* row = begin; row != end; ++row) {
    if (row->virtualKey == code && row->name != nullptr) return row->name;
  }
  return nullptr;
}

// X11 key symbols of the right-hand modifiers, where Qt passes them on.
bool IsRightHandKey(quint32 nativeKey) {
  return nativeKey == 0xFFE2 || nativeKey == 0xFFE4 || nativeKey == 0xFFEA || nativeKey == 0xFE03;
}

// The left-hand code of a side-neutral modifier (the right-hand one is +1).
std::uint8_t LeftHandCode(std::uint8_t neutral) {
  switch (neutral) {
    case kShift:
      return 0xA0;
    case kControl:
      return 0xA2;
    case kAlt:
      return 0xA4;
    default:
      return 0;
  }
}

// What each native scan code was recorded as when it went down.
std::array<std::uint8_t, 256> pressedAs{};

}  // namespace

std::uint8_t VirtualKeyFromQtKey(int qtKey, bool keypad) {
  if (keypad) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<std::uint8_t>(0x60 + (qtKey - Qt::Key_0));
    if (const std::uint8_t code = Lookup(std::begin(kKeypadKeys), std::end(kKeypadKeys), qtKey)) return code;
  }
  // Letters and digits are their upper-case ASCII codes, as in Qt.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return static_cast<std::uint8_t>(qtKey);
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<std::uint8_t>(0x70 + (qtKey - Qt::Key_F1));
  return Lookup(std::begin(kKeys), std::end(kKeys), qtKey);
}

QString VirtualKeyName(std::uint8_t code) {
  if (code == 0) return {};
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return QString(QChar(code));
  if (code >= 0x60 && code <= 0x69) return QStringLiteral("Num %1").arg(code - 0x60);
  if (code >= 0x70 && code <= 0x87) return QStringLiteral("F%1").arg(code - 0x70 + 1);
  const char* name = NameIn(std::begin(kKeys), std::end(kKeys), code);
  if (name == nullptr) name = NameIn(std::begin(kKeypadKeys), std::end(kKeypadKeys), code);
  return name != nullptr ? QString::fromLatin1(name) : QStringLiteral("Key %1").arg(code);
}

std::uint8_t VirtualKeyOf(const QKeyEvent& event) {
  return VirtualKeyFromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

void RecordKeyEvent(const QKeyEvent& event) {
  const bool down = event.type() == QEvent::KeyPress;
  std::uint8_t key = VirtualKeyOf(event);
  const quint32 scanCode = event.nativeScanCode();
  if (scanCode != 0 && scanCode < pressedAs.size()) {
    if (down) {
      pressedAs[scanCode] = key;
    } else if (pressedAs[scanCode] != 0) {
      key = pressedAs[scanCode];
      pressedAs[scanCode] = 0;
    }
  }
  const std::uint8_t leftHand = LeftHandCode(key);
  if (leftHand == 0) {
    SetKeyState(key, down);
    return;
  }
  const bool rightSide = IsRightHandKey(event.nativeVirtualKey()) || event.key() == Qt::Key_AltGr;
  SetKeyState(static_cast<std::uint8_t>(leftHand + (rightSide ? 1 : 0)), down);
  // The neutral code stays down while either side is.
  const KeyboardSnapshot keys = ReadKeyboardState();
  SetKeyState(key, KeyIsDown(keys, leftHand) || KeyIsDown(keys, static_cast<std::uint8_t>(leftHand + 1)));
}
