#include "session/session_commands.h"

#include <string>

#include "core/sound_registers.h"
#include "mappers/disk_system.h"
#include "session/frame_loop.h"
#include "session/game_saves.h"
#include "session/power_on.h"
#include "session/state_slots.h"
#include "video/display_output.h"

SessionActions InstalledActions;

std::string FrameSkipMessage(std::uint32_t setting) {
  return setting == 0 ? "Frame Skip Auto" : "Frame Skip " + std::to_string(setting - 1);
}

namespace {

std::string LoadStateSlotMessage(GameSession& session) {
  const std::string slot = std::to_string(session.SaveSlot);
  switch (LoadStateSlot(session)) {
    case StateSlotLoad::Loaded:
      return "State loaded from slot " + slot;
    case StateSlotLoad::Empty:
      return "Slot " + slot + " is empty";
    default:
      return "State load failed";
  }
}

}  // namespace

void ActOnPendingCommand(GameSession& session) {
  switch (PendingCommand) {
    case kCommandLoadState:
      ShowMessage(LoadStateSlotMessage(session));
      break;
    case kCommandSaveState:
      ShowMessage((SaveStateSlot(session) ? "State saved to slot " : "State save failed for slot ") +
                  std::to_string(session.SaveSlot));
      break;
    case kCommandReset:
      // Power-on reads the battery file again: keep what the game saved so far.
      WriteGameSaves(session);
      PowerOn(session);
      WriteSoundRegister(0x15, 0);
      ShowMessage("Reset");
      break;
    case kCommandFullscreen:
    case kCommandCheatEdit:
    case kCommandBarcode:
    case kCommandRomInformation:
      if (InstalledActions.postToWindow != nullptr) InstalledActions.postToWindow(PendingCommand);
      break;
    case kCommandCheatSwitch:
      if (InstalledActions.toggleCheats != nullptr) InstalledActions.toggleCheats();
      break;
    case kCommandFrameSkip:  // the poll already changed the setting
      ShowMessage(FrameSkipMessage(FrameSkipSetting));
      break;
    case kCommandSlotUp:
    case kCommandSlotDown:
      if (PendingCommand == kCommandSlotUp && session.SaveSlot < 9) ++session.SaveSlot;
      if (PendingCommand == kCommandSlotDown && session.SaveSlot > 0) --session.SaveSlot;
      ShowMessage("Real Time Save Slot " + std::to_string(session.SaveSlot));
      break;
    case kCommandScreenshot:
      session.ScreenshotRequested = true;
      break;
    case kCommandDiskSideUp:
    case kCommandDiskSideDown:
    case kCommandInsertDisk:
      DiskSideCommand(PendingCommand);
      break;
    case kCommandShowFps:
      ToggleFrameRateDisplay();
      break;
    default:  // pause is handled by the loop; resume needs nothing
      break;
  }
}
