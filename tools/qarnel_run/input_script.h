#pragma once
// Input played from a script, one event per line:
//   FRAME[-FRAME] PAD BUTTON[+BUTTON...]
//     pad 1-4; buttons a, b, select, start, up, down, left, right, in any
//     case; held on those frames (the first frame is 0);
//   FRAME disk next|prev|insert
//     the disk side commands (insert toggles insert and eject).
// Blank lines and lines starting with '#' are skipped.
#include <cstdint>
#include <string>
#include <vector>

// The button names, in the pad's bit order.
inline constexpr const char* kInputScriptButtons[8] = {"a", "b", "select", "start", "up", "down", "left", "right"};

struct InputEvent {
  long firstFrame = 0;
  long lastFrame = 0;
  int pad = 0;  // 0-3
  std::uint8_t buttons = 0;
  std::uint32_t diskCommand = 0;  // a hotkey command value instead of buttons
};

// False with a message naming the line when the script cannot be read.
bool LoadInputScript(const std::string& path, std::vector<InputEvent>& events, std::string& error);

// Installs the script as the console's input poll; frames are counted by
// the polls themselves (one per frame).
void PlayInputScript(std::vector<InputEvent> events);
