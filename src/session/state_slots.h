#pragma once
// The ten real-time save slots of a game: RtsDir + base name + ".st" + slot.
#include <string>

#include "session/game_session.h"

std::string StateSlotFileName(const GameSession& session);

// Saves to the current slot; while playing, the battery or disk save is
// brought up to date too. What happened is said on screen.
void SaveStateSlot(GameSession& session);
// Loads the current slot and says on screen what happened. A slot that is
// empty, cannot be read or used, or that another game saved changes nothing.
void LoadStateSlot(GameSession& session);
