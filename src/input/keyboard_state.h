#pragma once
// The keyboard as the emulator sees it: one state byte per Windows
// virtual-key code, bit 7 set while the key is down. The window thread
// records key events here; the emulation thread takes one snapshot per
// frame. Entry 0 stays up: code 0 means "unbound".
#include <array>
#include <cstdint>

constexpr int kVirtualKeyCount = 256;
constexpr std::uint8_t kKeyDownBit = 0x80;

using KeyboardSnapshot = std::array<std::uint8_t, kVirtualKeyCount>;

// Window thread: a key went down or up.
void SetKeyState(std::uint8_t virtualKey, bool down);

// Any thread: all 256 state bytes as they are now.
KeyboardSnapshot ReadKeyboardState();

// The emulation thread's once-a-frame sample: a key is down when it is
// down now or went down since the last sample, so a tap shorter than a
// frame (a quick F5) still counts once.
KeyboardSnapshot TakeKeyboardSample();

// Releases every key, e.g. after a full-screen switch or a lost focus, so
// no key stays down whose release the window never saw.
void ClearKeyboardState();

inline bool KeyIsDown(const KeyboardSnapshot& keys, std::uint8_t virtualKey) {
  return virtualKey != 0 && (keys[virtualKey] & kKeyDownBit) != 0;
}
