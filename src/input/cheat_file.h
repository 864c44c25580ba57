#pragma once
// The lock list on disk: CheatDir + base name + ".cht", a 4-byte count
// followed by 2-byte address + 1-byte value records, little-endian.
#include <string>

#include "base/safe_write.h"
#include "session/game_session.h"

std::string CheatFilePath(const GameSession& session);

// Fills the lock list from the file. A missing or unreadable file leaves
// the list as it is (the result tells which); a count beyond 20 or beyond
// the records present is cut to what fits.
FileStatus LoadCheatFile(const std::string& path);

// Writes the list safely when it has an entry; deletes the file when it has
// none. A file that could not be read in this run is neither.
FileResult SaveCheatFile(const std::string& path);
