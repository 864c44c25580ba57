#include "input_script.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "core/io_ports.h"
#include "session/frame_loop.h"
#include "session/session_commands.h"

namespace {

std::vector<InputEvent> script;
long polledFrame = 0;

std::uint32_t ScriptPoll() {
  std::uint8_t pads[4] = {};
  std::uint32_t result = 0;
  for (const InputEvent& event : script) {
    if (polledFrame < event.firstFrame || polledFrame > event.lastFrame) continue;
    pads[event.pad] |= event.buttons;
    if (event.diskCommand != 0) {
      PendingCommand = event.diskCommand;
      result = kStepCommand;
    }
  }
  for (int pad = 0; pad < 4; ++pad) PadButtons[pad] = pads[pad];
  ++polledFrame;
  return result;
}

std::string Lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Names in any case ("A", "Start"), in the pad's bit order.
bool ParseButtons(const std::string& text, std::uint8_t& buttons) {
  std::stringstream list(Lowercase(text));
  std::string name;
  while (std::getline(list, name, '+')) {
    int found = -1;
    for (int i = 0; i < 8; ++i) {
      if (name == kInputScriptButtons[i]) found = i;
    }
    if (found < 0) return false;
    buttons |= static_cast<std::uint8_t>(1 << found);
  }
  return buttons != 0;
}

bool ParseFrames(const std::string& frames, InputEvent& event) {
  const std::size_t dash = frames.find('-');
  try {
    std::size_t used = 0;
    event.firstFrame = std::stol(frames.substr(0, dash), &used);
    if (used != (dash == std::string::npos ? frames.size() : dash)) return false;
    event.lastFrame = event.firstFrame;
    if (dash != std::string::npos) {
      event.lastFrame = std::stol(frames.substr(dash + 1), &used);
      if (used != frames.size() - dash - 1) return false;
    }
  } catch (const std::logic_error&) {  // not a number, or out of range
    return false;
  }
  return event.firstFrame >= 0 && event.lastFrame >= event.firstFrame;
}

bool ParseDiskCommand(const std::string& name, std::uint32_t& command) {
  if (name == "next") command = kCommandDiskSideUp;
  if (name == "prev") command = kCommandDiskSideDown;
  if (name == "insert") command = kCommandInsertDisk;
  return command != 0;
}

bool ParseEvent(const std::string& line, InputEvent& event) {
  std::istringstream in(line);
  std::string frames, device, buttons, rest;
  if (!(in >> frames >> device >> buttons) || (in >> rest)) return false;
  if (!ParseFrames(frames, event)) return false;
  if (device == "disk") return event.firstFrame == event.lastFrame && ParseDiskCommand(buttons, event.diskCommand);
  if (device.size() != 1 || device[0] < '1' || device[0] > '4') return false;
  event.pad = device[0] - '1';
  return ParseButtons(buttons, event.buttons);
}

}  // namespace

bool LoadInputScript(const std::string& path, std::vector<InputEvent>& events, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read input script " + path;
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
    InputEvent event;
    if (!ParseEvent(line, event)) {
      error = path + ":" + std::to_string(number) + ": expected 'FRAME[-FRAME] PAD BUTTON[+BUTTON...]' or 'FRAME disk next|prev|insert'";
      return false;
    }
    events.push_back(event);
  }
  return true;
}

void PlayInputScript(std::vector<InputEvent> events) {
  script = std::move(events);
  polledFrame = 0;
  InputPoll = ScriptPoll;
}
