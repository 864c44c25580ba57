/*
 * Splits the "%"-separated RomDir setting into its directories and joins a list back into one
 * setting.
 */
#include "library/rom_directories.h"

std::vector<std::string> SplitRomDirectories(const std::string& romDir) {
  std::vector<std::string> directories;
  if (romDir.empty()) return directories;
  std::size_t start = 0;
  // "a%%b" gives "a", "" and "b", and a trailing "%" leaves an empty last piece.
  for (std::size_t separator; (separator = romDir.find('%', start)) != std::string::npos; start = separator + 1) {
    directories.push_back(romDir.substr(start, separator - start));
  }
  directories.push_back(romDir.substr(start));
  return directories;
}

std::string JoinRomDirectories(const std::vector<std::string>& directories) {
  std::string romDir;
  for (std::size_t i = 0; i < directories.size(); ++i) romDir += (i == 0 ? "" : "%") + directories[i];
  return romDir;
}
