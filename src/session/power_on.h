#pragma once
#include "session/game_session.h"

// Powers the loaded console on: memories cleared, battery or disk saves
// applied, picture windows and mapper set up, CPU reset from the reset
// vector. Without readSaves the battery RAM and the disk stay as they are
// (a reset whose save could not be written must not bring the old one back).
void PowerOn(GameSession& session, bool readSaves = true);
