#pragma once
// Turning a file into a window: the play window for a cartridge or disk
// image, the music player for an NSF tune, or the reason it cannot start.
// The browser, the command line and dropped files all come through here.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "config/config_settings.h"

class QWidget;
class TfmBar;

// What the opener hears from the window it was given.
struct GameWindowHooks {
  std::function<void()> closed;  // the game or tune has stopped and the window is going
  // The window found the file unusable after all (deleted or changed since
  // it was checked); it closes by itself.
  std::function<void(const std::string& path, const std::string& reason)> loadFailed;
  // A file was dropped on the play window: it closes, and the opener starts that file.
  std::function<void(const std::string& path)> fileDropped;
};

struct GameLaunch {
  QWidget* window = nullptr;  // not shown yet; frees itself when it closes
  std::string error;          // why nothing opened (the runner's one-line reason)
  std::uint32_t type = 0;     // the file's GameType
};

// Reads the file, checks that it loads (image, database, mapper, disk BIOS)
// and creates its window configured from `config`. No emulation thread may
// run meanwhile: the check uses the console memories.
GameLaunch LaunchGameFile(const ProgramConfig& config, const std::string& path, TfmBar* barcodeWindow,
                          const GameWindowHooks& hooks);

// The local file paths among dropped URLs (first one first).
std::string FirstDroppedFile(const class QMimeData* data);
