/*
 * Works out the program directory and the file names inside it. FindProgramDirectory tries an
 * environment override, then the executable's directory, then the user config directory, creating
 * the chosen one where needed. ProgramPathsIn appends fixed file names to a directory.
 * FindProgramPaths combines both and may point the database at an installed shared copy.
 */
#include "config/program_paths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kFallbackExecutableName = "qarnel";

// "" becomes "/", and "a" becomes "a/"; a path already ending in "/" is unchanged.
std::string AsDirectory(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Reads the /proc/self/exe link. Any error gives an empty path, which callers treat as an unknown
// executable.
std::filesystem::path ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

std::string Created(const std::string& directory) {
  std::error_code ignored;  // a directory that cannot be made shows up as failed writes
  std::filesystem::create_directories(directory, ignored);
  return directory;
}

}  // namespace

std::string FindProgramDirectory() {
  // Any non-empty value is taken without checking whether it is writable.
  if (std::string home = Environment("QARNEL_HOME"); !home.empty()) return Created(AsDirectory(home));

  const std::filesystem::path executable = ExecutablePath();
  if (!executable.empty()) {
    const std::string directory = AsDirectory(executable.parent_path().string());
    // An executable directory that cannot be written falls through to the user config directory.
    if (::access(directory.c_str(), W_OK) == 0) return directory;
  }

  std::string config = Environment("XDG_CONFIG_HOME");
  // With HOME unset too, AsDirectory("") yields "/", giving "/.config".
  if (config.empty()) config = AsDirectory(Environment("HOME")) + ".config";
  return Created(AsDirectory(config) + "qarnel/");
}

ProgramPaths ProgramPathsIn(const std::string& directory, const std::string& executableName) {
  ProgramPaths paths;
  paths.Directory = directory;
  // Directory "/opt/q/" with executable name "qarnel" gives "/opt/q/qarnel.ini".
  paths.IniFile = directory + executableName + ".ini";
  paths.DiskBiosFile = directory + "disksys.rom";
  paths.GameDbFile = directory + "Game.DB";
  paths.GameLstFile = directory + "Game.LST";
  paths.UserPaletteFiles[0] = directory + "user0.pal";
  paths.UserPaletteFiles[1] = directory + "user1.pal";
  return paths;
}

ProgramPaths FindProgramPaths() {
  const std::filesystem::path executable = ExecutablePath();
  const std::string name = executable.empty() ? kFallbackExecutableName : executable.filename().string();
  ProgramPaths paths = ProgramPathsIn(FindProgramDirectory(), name);
  // An installed program (cmake --install) keeps the database with its
  // shared data, <prefix>/share/qarnel/, unless the user put one of their own in place.
  std::error_code error;
  // An error from exists counts as absence. For /usr/local/bin/qarnel, the shared copy is
  // /usr/local/share/qarnel/Game.DB.
  if (!executable.empty() && !std::filesystem::exists(paths.GameDbFile, error)) {
    const std::filesystem::path shared = executable.parent_path().parent_path() / "share" / "qarnel" / "Game.DB";
    if (std::filesystem::exists(shared, error)) paths.GameDbFile = shared.string();
  }
  return paths;
}
