#pragma once
// The window a game is played in, windowed or full screen. The main window
// configures it with the setters and shows it; showing it loads the game
// and starts the emulation and sound threads, closing it stops and frees
// everything. Hotkeys that need a window (full-screen switch, cheat
// editor, barcode, ROM information) arrive from the emulation thread as
// commands posted to this window's thread.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "input/input_bindings.h"
#include "library/browser_launch.h"
#include "platform/qt/display_device.h"
#include "session/game_session.h"

class JoystickUse;
class TfmBar;

class TfmPlay : public QWidget {
  Q_OBJECT

 public:
  explicit TfmPlay(QWidget* parent = nullptr);
  // Stops a game still running, so no thread outlives the window.
  ~TfmPlay() override;

  // Set before the window is shown.
  void SetGamePath(const std::string& path) { gamePath_ = path; }
  // Full screen takes the whole screen without a border; a window gets a
  // sizeable border around a client area of zoom x 256 by zoom x 240.
  void SetFullScreen(bool on);
  // The five full-screen values of the display device.
  void SetFullScreenDisplaySettings(const FullScreenDisplaySettings& settings);
  // The window's zoom (1 or 2) and the three window values of the display device.
  void SetWindowDisplaySettings(int zoom, const WindowDisplaySettings& settings);
  void SetFullScreenFrameSkip(FrameSkipPair skip) { fullScreenSkip_ = skip; }
  void SetWindowFrameSkip(FrameSkipPair skip) { windowSkip_ = skip; }
  void SetSound(const GameSoundSpec& sound, std::uint32_t engine, std::uint32_t effect);
  void SetJoystick(bool on) { joystick_ = on; }
  // The six directories of the session.
  void SetDirectories(const std::string& dialog, const std::string& rom, const std::string& save,
                      const std::string& rts, const std::string& cheat, const std::string& pic);
  void SetInputConfig(const InputBindings& bindings) { bindings_ = bindings; }
  void SetRendererOptions(bool spriteLimit, bool fullHeight);
  void SetScreenshotFullHeight(bool on) { session_.ScreenshotFullHeight = on; }
  void SetCheatEnabled(bool on) { cheatEnabled_ = on; }
  void SetPaletteNumber(std::uint32_t number);
  // The application's one barcode dialog, created at start-up.
  void SetBarcodeWindow(TfmBar* window) { barcodeWindow_ = window; }

  // Showing: opens the devices, loads the game (a failure closes the
  // window at once), loads the cheat list, starts the threads and sets the
  // caption "QARNEL Running " + path. Runs once, on the first show.
  void FormShow();
  // Closing: stops the threads, saves the cheat list and the game's
  // battery or disk changes, frees the game and releases the devices.
  void FormClose();
  // Windows key codes: 27 (Escape) closes the window; 5 carries a command
  // from the emulation thread in PendingUiCommand.
  void FormKeyDown(int key);
  // Window thread: a command the emulation thread posted (as key 5).
  Q_INVOKABLE void RunPostedCommand(quint32 command);
  // Window thread: the Pause key stopped (true) or resumed the game; the
  // sound is silent while it stands.
  Q_INVOKABLE void SetUserPaused(bool paused);

  std::uint32_t PendingUiCommand = 0;
  QWidget* pnPlay = nullptr;

  bool fullScreen() const { return fullScreen_; }
  const GameSession& session() const { return session_; }
  const QtDisplay& display() const { return display_; }
  // Whether the sound device opened and the sound stream runs.
  bool soundOn() const { return soundOn_; }
  // Whether a dialog (cheat editor, barcode, ROM information) is open.
  bool dialogOpen() const { return dialogDepth_ > 0; }
  bool userPaused() const { return userPaused_; }

 signals:
  // The game has stopped and the window is going; the main window shows
  // itself again.
  void closed();
  // The game could not be loaded (the window closes by itself).
  void loadFailed(const QString& path, const QString& reason);
  // A file was dropped on the window; the window closes so the opener can start it.
  void fileDropped(const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Frame skip, panel, cursor and display device of the current mode.
  void EnterDisplayMode();
  // Border and size of the current mode.
  void ApplyWindowShape();
  void ReleaseDevices();
  void PostClose();

  void SwitchFullScreen();
  // Pauses the game (and its sound) around a modal dialog; a dialog that
  // is already open is not opened again.
  void RunGuardedDialog(bool& guard, void (TfmPlay::*run)());
  void RunCheatEditor();
  void RunBarcodeDialog();
  void RunInfoDialog();
  // Nested pauses (a dialog over a dialog) touch the thread only at the
  // outermost level, so the game never runs while any dialog is open.
  void PauseGame();
  void ResumeGame();

  std::string gamePath_;
  bool fullScreen_ = false;
  int zoom_ = 1;
  FrameSkipPair fullScreenSkip_;
  FrameSkipPair windowSkip_;
  GameSoundSpec sound_;
  std::uint32_t soundEngine_ = 0;
  std::uint32_t soundEffect_ = 1;
  bool joystick_ = false;
  InputBindings bindings_;
  bool spriteLimit_ = false;
  bool fullHeight_ = false;
  bool cheatEnabled_ = false;
  TfmBar* barcodeWindow_ = nullptr;

  GameSession session_;
  QtDisplay display_;
  std::unique_ptr<JoystickUse> joysticks_;
  bool showDone_ = false;  // FormShow ran
  bool soundOn_ = false;   // the sound device opened and the stream runs
  int pauseDepth_ = 0;
  int dialogDepth_ = 0;
  bool closeAfterDialog_ = false;
  bool cheatEditorOpen_ = false;
  bool barcodeOpen_ = false;
  bool infoOpen_ = false;
  bool userPaused_ = false;
};
