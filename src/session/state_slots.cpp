#include "session/state_slots.h"

#include "session/game_saves.h"
#include "session/state_files.h"
#include "video/display_output.h"

std::string StateSlotFileName(const GameSession& session) {
  return session.RtsDir + session.BaseName + ".st" + std::to_string(session.SaveSlot);
}

void SaveStateSlot(GameSession& session) {
  const std::string slot = std::to_string(session.SaveSlot);
  const FileResult battery = session.SavesWhilePlaying ? FlushGameSaves(session) : FileResult{};
  const FileResult state = SaveState(StateSlotFileName(session));
  if (!state) {
    ShowMessage("State save failed: " + state.reason);
  } else if (!battery) {
    ShowMessage("State saved to slot " + slot + ", but the game's save failed: " + battery.reason);
  } else {
    ShowMessage("State saved to slot " + slot);
  }
}

void LoadStateSlot(GameSession& session) {
  const std::string slot = std::to_string(session.SaveSlot);
  std::string reason;
  switch (LoadState(StateSlotFileName(session), &reason)) {
    case StateFileLoad::kLoaded:
      ShowMessage("State loaded from slot " + slot);
      break;
    case StateFileLoad::kAbsent:
      ShowMessage("Slot " + slot + " is empty");
      break;
    case StateFileLoad::kUnreadable:
      ShowMessage("State load failed: " + reason);
      break;
    case StateFileLoad::kOtherGame:
      ShowMessage("State load failed: saved by another game");
      break;
    case StateFileLoad::kUnusable:
      ShowMessage("State load failed");
      break;
  }
}
