/*
 * Picks a window for a file by the game type that LoadImageFile records in CurrentGameType.
 * Cartridge and disk images are first loaded into a throwaway session and freed; only then is a
 * TfmPlay built, configured and wired to the hooks. NSF tunes release the image and get a
 * TfmPlayNSF with the saved sound settings. Any other type returns no window, with the last load
 * error or a generic message.
 */
#include "ui/windows/game_launch.h"

#include <QMimeData>
#include <QUrl>

#include "gamedb/game_database.h"
#include "session/game_image.h"
#include "session/game_session.h"
#include "ui/windows/nsf_player_window.h"
#include "ui/windows/play_window.h"
#include "ui/windows/play_window_setup.h"

namespace {

// Connects only the hooks that are set, converting the window's QString arguments to std::string.
// The window is also the receiver context, so the connections end when it is destroyed.
template <typename Window>
void Connect(Window* window, const GameWindowHooks& hooks) {
  if (hooks.closed) QObject::connect(window, &Window::closed, window, hooks.closed);
  if (hooks.loadFailed) {
    QObject::connect(window, &Window::loadFailed, window, [loadFailed = hooks.loadFailed](const QString& path, const QString& why) {
      loadFailed(path.toStdString(), why.toStdString());
    });
  }
}

}  // namespace

GameLaunch LaunchGameFile(const ProgramConfig& config, const std::string& path, TfmBar* barcodeWindow,
                          const GameWindowHooks& hooks) {
  LoadImageFile(path);
  const std::uint32_t type = CurrentGameType;
  if (type == kGameInes || type == kGameDisk) {
    // A whole load, so an unsupported mapper, a missing disk BIOS or a cut
    // image is told now rather than by a window that opens and vanishes.
    GameSession trial;
    // LastLoadError is read right after the trial load, before FreeGame, so the reason returned is
    // the one this load left. The trial session is freed on success and failure alike.
    const bool loads = LoadGame(trial, path);
    const std::string why = LastLoadError();
    FreeGame(trial);
    if (!loads) return {nullptr, why, type};
    auto* play = new TfmPlay;
    ConfigurePlayWindow(*play, config, path);
    play->SetBarcodeWindow(barcodeWindow);
    Connect(play, hooks);
    if (hooks.fileDropped) {
      QObject::connect(play, &TfmPlay::fileDropped, play,
                       [fileDropped = hooks.fileDropped](const QString& file) { fileDropped(file.toStdString()); });
    }
    return {play, {}, type};
  }
  if (type == kGameNsf) {
    ReleaseImageFile();  // the player reads the file itself
    const EmulatorSettingsBlock& s = config.EmulatorSettings;
    auto* player = new TfmPlayNSF(path, s[kNsfSoundFrequency], s[kNsfSoundEngineMode], s[kNsfSoundEffect]);
    Connect(player, hooks);
    return {player, {}, type};
  }
  // An unknown or unreadable type may leave no recorded reason. The path then goes into a generic
  // message, e.g. "cannot read a.bin".
  const std::string why = LastLoadError();
  ReleaseImageFile();
  return {nullptr, why.empty() ? "cannot read " + path : why, type};
}

// Returns only the first URL that is a local file, skipping any others; null data or no local file
// gives "".
std::string FirstDroppedFile(const QMimeData* data) {
  if (data == nullptr) return {};
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile().toStdString();
  }
  return {};
}
