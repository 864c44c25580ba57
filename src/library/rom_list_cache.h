#pragma once
// The browser's list entries and their cache file "Game.LST".
#include <string>
#include <vector>

#include "base/safe_write.h"
#include "gamedb/game_record.h"

// The browser's entries in the order the files were found.
extern std::vector<GameRecord> RomList;

// Replaces RomList with the entries of the cache, in file order. A file
// that cannot be read or whose trailer does not match leaves the list
// empty, without a message; the result says whether entries were taken,
// status (when given) whether the file was there and could be read.
bool LoadRomListCache(const std::string& path, FileStatus* status = nullptr);

// Writes RomList to the cache, safely: the old cache stays whole until the
// new one is complete on the disk.
FileResult SaveRomListCache(const std::string& path);
