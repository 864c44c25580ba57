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

namespace {

void ChangeDiskAndSay(DiskAction action) {
  if (!ChangeDisk(action)) return;  // a cartridge
  ShowMessage("Disk side " + std::to_string(Drive.sideIndex) + (Drive.noDisk ? " is not inserted" : " is inserted"));
}

}  // namespace

std::string FrameSkipMessage(std::uint32_t setting) {
  return setting == 0 ? "Frame Skip Auto" : "Frame Skip " + std::to_string(setting - 1);
}

void ActOnPendingCommand(GameSession& session) {
  switch (PendingCommand) {
    case kCommandLoadState:
      LoadStateSlot(session);
      break;
    case kCommandSaveState:
      SaveStateSlot(session);
      break;
    case kCommandReset: {
      // Power-on reads the save file again: first keep what the game saved
      // so far. When that fails, the file holds older progress: the memory
      // stays as it is rather than going back to it.
      const FileResult saved = FlushGameSaves(session);
      PowerOn(session, saved.ok);
      WriteSoundRegister(0x15, 0);
      ShowMessage(saved ? "Reset" : "Reset; save failed (" + saved.reason + "), game memory kept");
      break;
    }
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
      ChangeDiskAndSay(DiskAction::kNextSide);
      break;
    case kCommandDiskSideDown:
      ChangeDiskAndSay(DiskAction::kPreviousSide);
      break;
    case kCommandInsertDisk:
      ChangeDiskAndSay(DiskAction::kInsertOrEject);
      break;
    case kCommandShowFps:
      ToggleFrameRateDisplay();
      break;
    default:  // pause is handled by the loop; resume needs nothing
      break;
  }
}
