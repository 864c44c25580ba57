#pragma once
// The "RomDir" setting: several ROM directories joined by "%".
#include <string>
#include <vector>

// The directories in order. An empty setting holds none; otherwise every
// piece counts, the text after the last "%" being the last one.
std::vector<std::string> SplitRomDirectories(const std::string& romDir);

// The directories joined by "%", without a leading or trailing "%".
std::string JoinRomDirectories(const std::vector<std::string>& directories);
