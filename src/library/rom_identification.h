#pragma once
// The browser's identification of one listed file.
#include "gamedb/game_record.h"

// Reads the entry's file, looks it up in the game database and copies every
// attribute of the image into the entry (its Path stays); the image data is
// released again. A file that cannot be read or has no recognised header
// gets CRC 0, image type 0 and zero header values.
void IdentifyRomEntry(GameRecord& entry);
