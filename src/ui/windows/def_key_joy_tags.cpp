#include "ui/windows/def_key_joy_tags.h"

#include "core/io_ports.h"

const BindingRow kPadRows[kPadTagsPerPad] = {
    {0, "Up", "Up:"},       {1, "Down", "Down:"},     {2, "Left", "Left:"}, {3, "Right", "Right:"},
    {4, "Start", "Start:"}, {5, "Select", "Select:"}, {6, "A", "A:"},       {7, "B", "B:"},
    {8, "AA", "Auto A:"},   {9, "BA", "Auto B:"},
};

const BindingRow kFunctionRows[kPauseTag - kFirstFunctionTag + 1] = {
    {50, "Reset", "Reset:"},
    {51, "RealtimeSave", "Realtime Save:"},
    {52, "RealtimeLoad", "Realtime Load:"},
    {53, "SlotUp", "RTS Slot Select Up:"},
    {54, "SlotDown", "RTS Slot Select Down:"},
    {55, "CheatEdit", "Cheat Edit:"},
    {56, "CheatSwitch", "Cheat Enable Switch:"},
    {57, "ScreenShot", "Screen Shot Save:"},
    {58, "Barcode", "Input Barcode:"},
    {59, "Fullscreen", "Fullscreen Switch:"},
    {60, "RomInformation", "ROM Information:"},
    {61, "FrameSkipUp", "Frame Skip Up:"},
    {62, "FrameSkipDown", "Frame Skip Down:"},
    {63, "DiskSideIncrease", "Disk Side Increase:"},
    {64, "DiskSideDecrease", "Disk Side Decrease:"},
    {65, "InsertDisk", "Insert Disk:"},
    {66, "ShowFps", "Show FPS:"},
    {67, "Pause", "Pause:"},
};

namespace {

// Position in the pad's key arrays of each pad-row offset.
constexpr int kPadKeyOfRow[kPadTagsPerPad] = {kButtonUp,     kButtonDown, kButtonLeft, kButtonRight, kButtonStart,
                                              kButtonSelect, kButtonA,    kButtonB,    kAutoFireA,   kAutoFireB};

// Function key of each function tag from 50.
constexpr int kFunctionOfTag[kLastFunctionTag - kFirstFunctionTag + 1] = {
    kFunctionReset,          kFunctionSave,        kFunctionLoad,          kFunctionSlotUp,     kFunctionSlotDown,
    kFunctionCheatEdit,      kFunctionCheatSwitch, kFunctionScreenshot,    kFunctionBarcode,    kFunctionFullscreen,
    kFunctionRomInformation, kFunctionFrameSkipUp, kFunctionFrameSkipDown, kFunctionDiskSideUp, kFunctionDiskSideDown,
    kFunctionInsertDisk,     kFunctionShowFps,
};

bool IsFunctionTag(int tag) { return tag >= kFirstFunctionTag && tag <= kLastFunctionTag; }
bool IsPadTag(int tag) { return tag >= kPadTagsPerPad && tag < kPadTagsPerPad * (kPadCount + 1); }
int PadOf(int tag) { return tag / kPadTagsPerPad - 1; }
int PadKeyOf(int tag) { return kPadKeyOfRow[tag % kPadTagsPerPad]; }

}  // namespace

std::uint8_t* KeyBindingOfTag(InputBindings& bindings, int tag) {
  if (tag == kPauseTag) return &bindings.pauseKey;
  if (IsFunctionTag(tag)) return &bindings.functionKeys[kFunctionOfTag[tag - kFirstFunctionTag]];
  if (IsPadTag(tag)) return &bindings.keyboard[PadOf(tag)].Keys[PadKeyOf(tag)];
  return nullptr;
}

JoystickBindingRef JoystickBindingOfTag(InputBindings& bindings, int tag) {
  if (tag == kPauseTag) return {&bindings.pauseJoyNumber, &bindings.pauseJoyCode};
  if (IsFunctionTag(tag)) {
    const int function = kFunctionOfTag[tag - kFirstFunctionTag];
    return {&bindings.functionJoyNumbers[function], &bindings.functionJoyCodes[function]};
  }
  if (IsPadTag(tag)) {
    JoystickPad& pad = bindings.joystick[PadOf(tag)];
    return {&pad.Numbers[PadKeyOf(tag)], &pad.Codes[PadKeyOf(tag)]};
  }
  return {};
}
