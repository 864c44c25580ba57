// The desktop program. Without arguments the ROM browser opens (it reads
// the INI, the disk BIOS, the palettes, "Game.DB" and "Game.LST" itself and
// writes them back when it closes); `qarnel FILE` plays FILE straight in
// the play window (or the music player for a tune).
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/config_keys.h"
#include "config/program_paths.h"
#include "gamedb/game_database.h"
#include "session/debug_digest.h"
#include "ui/windows/barcode_window.h"
#include "ui/windows/error_box.h"
#include "ui/windows/game_launch.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_mark.h"
#include "ui/windows/main_window_palettes.h"
#include "ui/windows/start_error_box.h"

namespace {

const char* const kUsage =
    "Usage: qarnel [FILE]\n"
    "An NES/Famicom emulator with a ROM browser and an NSF music player.\n"
    "\n"
    "Without FILE the ROM browser opens. With FILE (a .nes, .nez, .fds or\n"
    ".nsf file) the game starts at once in the play window, or the tune in\n"
    "the music player; the program exits with status 1 when it cannot.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Settings, saves and the game database live in $QARNEL_HOME, else the\n"
    "program's folder when writable, else $XDG_CONFIG_HOME/qarnel/.\n";

struct CommandLine {
  std::string file;
  int exitCode = -1;  // >= 0: exit at once with this status
};

// Read before any window exists, so --help and --version work without a display.
CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && (argument == "-h" || argument == "--help")) {
      std::fputs(kUsage, stdout);
      return {{}, 0};
    } else if (options && argument == "--version") {
      std::printf("qarnel %s\n", QARNEL_VERSION);
      return {{}, 0};
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      std::fprintf(stderr, "qarnel: unknown option %s\n%s", argument.c_str(), kUsage);
      return {{}, 2};
    } else if (line.file.empty()) {
      line.file = argument;
    } else {
      std::fprintf(stderr, "qarnel: one file at a time (%s is extra)\n", argument.c_str());
      return {{}, 2};
    }
  }
  return line;
}

// `qarnel FILE`: the file's window without the browser. A file dropped on
// the play window replaces the game. The exit status is 1 when a file
// could not start.
int PlayFile(const ProgramPaths& paths, const std::string& file, TfmBar& barcodeWindow) {
  ProgramConfig config = DefaultConfig(paths.Directory);
  CopyUserPalettesTo(config);
  std::vector<std::string> unreadable = LoadConfig(config, paths);
  UseUserPalettesOf(config);
  FileStatus database;
  LoadGameDatabase(paths.GameDbFile, &database);
  if (database.Unreadable()) unreadable.push_back(paths.GameDbFile + ": " + database.reason);
  if (!unreadable.empty()) ShowErrorBox(nullptr, UnreadableFilesText(unreadable));

  int exitCode = 0;
  std::string dropped;
  const auto refuse = [&exitCode](const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "qarnel: %s\n", reason.c_str());
    ShowStartError(nullptr, path, reason);
    exitCode = 1;
  };
  std::function<void(const std::string&)> open = [&](const std::string& path) {
    GameWindowHooks hooks;
    hooks.loadFailed = refuse;
    hooks.fileDropped = [&dropped](const std::string& next) { dropped = next; };
    hooks.closed = [&] {
      if (dropped.empty()) return;
      const std::string next = std::move(dropped);
      dropped.clear();
      open(next);
    };
    const GameLaunch launch = LaunchGameFile(config, path, &barcodeWindow, hooks);
    if (launch.window == nullptr) {
      refuse(path, launch.error);
      return;
    }
    launch.window->show();
  };
  open(file);
  const int status = QApplication::exec();
  return status != 0 ? status : exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  if (line.exitCode >= 0) return line.exitCode;

  QApplication app(argc, argv);
  QApplication::setApplicationName("QARNEL");
  QApplication::setApplicationVersion(QARNEL_VERSION);
  QApplication::setDesktopFileName("qarnel");
  QApplication::setWindowIcon(DrawProgramIcon());
  std::setlocale(LC_COLLATE, "");  // the list's name columns sort by the user's locale
  // For automated desktop tests (tests/desktop/smoke_test.sh): where the
  // running game's digest and the browser's row places are written.
  std::string debugDigest;
  if (const char* digest = std::getenv("QARNEL_DEBUG_DIGEST"); digest != nullptr) debugDigest = digest;
  if (!debugDigest.empty()) SetDebugDigestFile(debugDigest);

  const ProgramPaths paths = FindProgramPaths();
  TfmBar barcodeWindow;  // the one barcode dialog, kept for the whole run
  if (!line.file.empty()) return PlayFile(paths, line.file, barcodeWindow);

  TfmInterFace browser(paths);
  browser.SetBarcodeWindow(&barcodeWindow);
  if (!debugDigest.empty()) browser.SetDebugRowsFile(debugDigest + ".rows");
  browser.show();
  return QApplication::exec();
}
