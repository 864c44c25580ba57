#pragma once
// The ten real-time save slots of a game: RtsDir + base name + ".st" + slot.
#include <string>

#include "session/game_session.h"

std::string StateSlotFileName(const GameSession& session);

// Saves to the current slot; false when the file could not be written.
bool SaveStateSlot(GameSession& session);

enum class StateSlotLoad { Loaded, Empty, Failed };
// Loads the current slot. A missing slot file is Empty; one that cannot be
// used changes nothing (Failed).
StateSlotLoad LoadStateSlot(GameSession& session);
