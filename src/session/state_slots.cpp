#include "session/state_slots.h"

#include <filesystem>

#include "core/save_state.h"

std::string StateSlotFileName(const GameSession& session) {
  return session.RtsDir + session.BaseName + ".st" + std::to_string(session.SaveSlot);
}

bool SaveStateSlot(GameSession& session) { return SaveState(StateSlotFileName(session)); }

StateSlotLoad LoadStateSlot(GameSession& session) {
  const std::string name = StateSlotFileName(session);
  std::error_code error;
  if (!std::filesystem::exists(name, error)) return StateSlotLoad::Empty;
  return LoadState(name) ? StateSlotLoad::Loaded : StateSlotLoad::Failed;
}
