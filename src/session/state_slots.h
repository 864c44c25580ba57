#pragma once
// The ten real-time save slots of a game: RtsDir + base name + ".st" + slot.
#include <string>

#include "session/game_session.h"

std::string StateSlotFileName(const GameSession& session);

// Saves to the current slot; while playing, the battery or disk save is
// brought up to date too. A failure is said on screen.
void SaveStateSlot(GameSession& session);
// Loads the current slot. A missing slot file is silent; one that cannot be
// read or used, or that another game saved, changes nothing and shows
// "State load failed" with the reason when there is one.
void LoadStateSlot(GameSession& session);
