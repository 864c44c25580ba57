#pragma once
// What a game keeps between sessions: battery RAM in SaveDir + base name +
// ".sav" (8 KB of 0x6000-0x7FFF, mapper 16's 256-byte serial memory or the
// 128-byte RAM of mapper 19's sound chip), and a disk game's changed bytes
// in ".sad" (a 4-byte count, then 4-byte offset + 1-byte value records).
// Every write is safe (base/safe_write.h): a failed one leaves the earlier
// save whole.
#include <cstdint>
#include <string>

#include "base/safe_write.h"
#include "session/frame_loop.h"
#include "session/game_session.h"

// Play time between two checks for changed saves while playing: 30 s of
// frames at the paced rate, so a kill loses at most that much.
constexpr std::uint32_t kSaveCheckFrames = 30'000'000 / kFramePeriodUs;

// Power-on: applies the files that exist; missing ones are not an error.
// One that is there but cannot be read is said on screen and, like every
// unreadable file, not written over in this run.
void ApplyPowerOnSaves(GameSession& session);

// Writes the battery RAM, or the disk changes when there are any. Success
// for a game that keeps nothing.
FileResult WriteGameSaves(GameSession& session);

// Writes them only when they differ from what was last read or written.
FileResult FlushGameSaves(GameSession& session);

// Emulation thread, once per frame while SavesWhilePlaying: every
// kSaveCheckFrames frames flushes the saves, saying on screen when that
// fails.
void KeepSavesUpToDate(GameSession& session);
