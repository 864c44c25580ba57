#include "input/keyboard_state.h"

#include <atomic>

namespace {

// Written by the window thread, read by the emulation thread: one atomic
// byte per key is enough, a snapshot need not be taken at one instant.
std::array<std::atomic<std::uint8_t>, kVirtualKeyCount> keyStates{};
// Set when a key goes down, cleared by the next sample.
std::array<std::atomic<bool>, kVirtualKeyCount> pressedSinceSample{};

}  // namespace

void SetKeyState(std::uint8_t virtualKey, bool down) {
  if (virtualKey == 0) return;
  keyStates[virtualKey].store(down ? kKeyDownBit : 0, std::memory_order_relaxed);
  if (down) pressedSinceSample[virtualKey].store(true, std::memory_order_relaxed);
}

KeyboardSnapshot ReadKeyboardState() {
  KeyboardSnapshot snapshot{};
  for (int key = 0; key < kVirtualKeyCount; ++key) snapshot[key] = keyStates[key].load(std::memory_order_relaxed);
  return snapshot;
}

KeyboardSnapshot TakeKeyboardSample() {
  KeyboardSnapshot snapshot = ReadKeyboardState();
  for (int key = 0; key < kVirtualKeyCount; ++key) {
    if (pressedSinceSample[key].exchange(false, std::memory_order_relaxed)) snapshot[key] |= kKeyDownBit;
  }
  return snapshot;
}

void ClearKeyboardState() {
  for (auto& state : keyStates) state.store(0, std::memory_order_relaxed);
  for (auto& pressed : pressedSinceSample) pressed.store(false, std::memory_order_relaxed);
}
