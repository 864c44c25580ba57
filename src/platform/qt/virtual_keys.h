#pragma once
// The one translation from Qt key codes to Windows virtual-key codes, the
// codes the bindings are stored in.
#include <QString>
#include <cstdint>

class QKeyEvent;

// Virtual-key code of a Qt key (Qt::Key value); `keypad` when the key is on
// the numeric keypad. Shifted symbols give the code of their key on a US
// layout ('!' is the 1 key). 0 when the key has no code.
std::uint8_t VirtualKeyFromQtKey(int qtKey, bool keypad);

// What the binding dialog shows for a code: "Up", "F5", "X", "Enter",
// "Right Shift", "Num 4"; "Key n" for a code no key here has; empty for 0
// (unbound).
QString VirtualKeyName(std::uint8_t code);

// The code of a key event, as the binding dialog stores it: Shift, Ctrl and
// Alt give their side-neutral codes 16, 17, 18.
std::uint8_t VirtualKeyOf(const QKeyEvent& event);

// The play window passes every key press and release here; it updates the
// keyboard state the controller sampler reads. A release counts for the
// key its press was recorded as (so Shift let go first does not leave '1'
// down as '!'), and Shift, Ctrl and Alt also set their left or right codes.
void RecordKeyEvent(const QKeyEvent& event);
