#pragma once
// Where the program's own files live: the INI file, the disk BIOS, the
// database, the list cache and the user palettes.
#include <string>

struct ProgramPaths {
  std::string Directory;  // ends with "/"
  std::string IniFile;    // executable name + ".ini"
  std::string DiskBiosFile;
  std::string GameDbFile;
  std::string GameLstFile;
  std::string UserPaletteFiles[2];
};

// The program directory: $QARNEL_HOME when set; else the executable's
// directory when it is writable; else $XDG_CONFIG_HOME/qarnel/ (default
// ~/.config/qarnel/). A chosen directory that does not exist is created.
std::string FindProgramDirectory();

// The file names inside a program directory (which must end with "/").
ProgramPaths ProgramPathsIn(const std::string& directory, const std::string& executableName);

// ProgramPathsIn(FindProgramDirectory(), the running executable's name);
// without a "Game.DB" there, the one in <prefix>/share/qarnel/ beside an
// installed program.
ProgramPaths FindProgramPaths();
