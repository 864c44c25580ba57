#pragma once
// Finding game images under the ROM directories for the browser list.
#include <atomic>
#include <string>
#include <vector>

#include "gamedb/game_record.h"

// True for the names the list shows: the text after the last "." is "NES",
// "NEZ" or "FDS" in any case. A name without "." is all extension (a file
// named "nes" is listed); a name ending in "." has none.
bool IsListedFileName(const std::string& name);

// Appends an entry (Path only) for every listed regular file under
// directory (which ends with "/"), depth first; FIFOs, devices and sockets
// are passed over. Folders whose names begin with "." are not entered; a
// folder reached twice through links is entered once. Within a folder names
// are taken in byte order, so a search always lists the same order. Stops
// early, keeping what it found, once *stop becomes true. Returns the number
// of entries appended.
std::size_t ScanDirectory(const std::string& directory, std::vector<GameRecord>& entries,
                          const std::atomic<bool>* stop = nullptr);
