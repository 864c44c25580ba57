#pragma once
// The user palette files "user0.pal" and "user1.pal": 64 entries of R, G, B.
#include <string>

#include "base/safe_write.h"
#include "config/config_settings.h"

// Replaces the entries the file holds in full (a short file leaves the rest
// as they are); a missing or unreadable file changes nothing.
FileStatus ReadUserPaletteFile(const std::string& path, PaletteRgb& rgb);

// Writes all 192 bytes.
FileResult WriteUserPaletteFile(const std::string& path, const PaletteRgb& rgb);
