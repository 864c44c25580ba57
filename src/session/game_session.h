#pragma once
// The one session record: directories, game base name and the state the
// emulation thread shares with the windows.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct GameSession {
  // Directories from the configuration; each ends with "/".
  std::string DialogDir;
  std::string RomDir;
  std::string SaveDir;
  std::string RtsDir;
  std::string CheatDir;
  std::string PicDir;

  std::string BaseName;  // file name without directory and last extension

  std::uint32_t FpsClock = 0;
  std::uint32_t FrameCount = 0;
  std::uint32_t FrameRate = 0;
  std::atomic<bool> ThreadRunning{false};
  std::atomic<bool> PauseAcknowledged{false};
  std::atomic<bool> SoundThreadRunning{false};
  bool SoundEnabled = false;
  std::uint32_t SaveSlot = 0;  // 0-9
  bool ScreenshotRequested = false;
  bool ScreenshotFullHeight = false;
  bool UsesSaveFiles = true;  // battery and disk save files are read and written
  // While playing, battery and disk saves are also written every 30 s of
  // play when they changed, and at each state save (session/game_saves.h).
  bool SavesWhilePlaying = false;
  std::vector<std::uint8_t> SavedGameBytes;  // the save file's contents as last read or written
  std::uint32_t FramesSinceSaveCheck = 0;
  std::uint32_t PaletteNumber = 2;  // the display's palette; screenshots use it too
};

// File name without directory and without its last extension.
std::string GameBaseName(const std::string& path);

// Reads the game, looks it up in the database, checks its mapper and
// allocates and fills the console memories. On false nothing is held and
// LastLoadError() says why.
bool LoadGame(GameSession& session, const std::string& path);

// Releases the image and every console memory.
void FreeGame(GameSession& session);
