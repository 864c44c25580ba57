#pragma once
// Hotkey commands: the values the input poll puts in PendingCommand and
// what the emulation thread does with them between lines.
#include <cstdint>

#include "session/game_session.h"

enum HotkeyCommand : std::uint32_t {
  kCommandSaveState = 1,
  kCommandLoadState = 2,
  kCommandPause = 4,
  kCommandResume = 8,
  kCommandReset = 16,
  kCommandFullscreen = 32,
  kCommandCheatEdit = 64,
  kCommandCheatSwitch = 128,
  kCommandFrameSkip = 256,
  kCommandSlotUp = 512,
  kCommandSlotDown = 1024,
  kCommandScreenshot = 2048,
  kCommandDiskSideDown = 0x2000,
  kCommandInsertDisk = 0x4000,
  kCommandRomInformation = 0x10000,
  kCommandShowFps = 0x20000,
  kCommandBarcode = 0x40000,
  kCommandDiskSideUp = 0x80000,
  kCommandUserPause = 0x100000,  // the Pause key: stops or resumes the game
};

// The actions that belong to other parts of the program; each is installed
// by its part (play window, cheats). An action not
// installed does nothing.
struct SessionActions {
  // Commands that need a window: full screen, cheat editor, barcode, ROM information.
  void (*postToWindow)(std::uint32_t command) = nullptr;
  void (*toggleCheats)() = nullptr;
  // The game was paused (true) or resumed (false) with the Pause key; the
  // play window silences the sound meanwhile. Emulation thread.
  void (*userPauseChanged)(bool paused) = nullptr;
};
extern SessionActions InstalledActions;

// Acts on PendingCommand (emulation thread, between lines).
void ActOnPendingCommand(GameSession& session);

// "Frame Skip Auto" or "Frame Skip " + (setting - 1).
std::string FrameSkipMessage(std::uint32_t setting);
