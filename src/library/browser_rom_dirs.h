#pragma once
// The directories window's rules for its list of ROM directories: the list
// never holds a directory together with one inside it.
#include <string>
#include <vector>

// "Add": nothing changes when directory is listed or lies inside a listed
// one; otherwise every listed directory inside it is removed and it is
// appended (ending with "/"). "Inside" compares whole path components, so
// "/roms/" and "/home/me/roms/" are unrelated. True when the list changed.
bool AddRomDirectory(std::vector<std::string>& list, const std::string& directory);

// "Remove": removes row `row` unless its text is empty or there is no such row.
bool RemoveRomDirectory(std::vector<std::string>& list, int row);

// OK: an empty directory setting becomes the program directory.
std::string DirectoryOrProgram(const std::string& directory, const std::string& programDirectory);

// A directory typed into the window, made ready to use: blanks trimmed,
// "~/" taken as the home folder, a trailing "/" added, and the folder
// created when it does not exist. An empty text stays empty (the program
// directory is used). `error` says why the text cannot be used (not a
// full path, a file of that name, a folder that cannot be made).
struct PreparedDirectory {
  std::string directory;
  std::string error;
};
PreparedDirectory PrepareDirectory(const std::string& typed);
