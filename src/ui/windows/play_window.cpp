#include "ui/windows/play_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>

#include "core/ppu.h"
#include "core/sound_unit.h"
#include "gamedb/game_database.h"
#include "input/cheat_file.h"
#include "input/cheat_list.h"
#include "input/input_poll.h"
#include "input/keyboard_state.h"
#include "platform/qt/virtual_keys.h"
#include "platform/sdl/joystick_device.h"
#include "platform/sdl/sdl_sound_device.h"
#include "session/emulation_thread.h"
#include "session/frame_loop.h"
#include "session/game_image.h"
#include "session/game_saves.h"
#include "session/session_commands.h"
#include "session/sound_stream.h"
#include "session/sound_stream_buffer.h"
#include "ui/windows/barcode_window.h"
#include "ui/windows/cheat_window.h"
#include "ui/windows/error_box.h"
#include "ui/windows/game_launch.h"
#include "ui/windows/info_window.h"
#include "video/display_output.h"

namespace {

constexpr int kKeyEscape = 27;
constexpr int kKeyPostedCommand = 5;  // no keyboard produces it

// The window the emulation thread posts its commands to. Set before the
// thread starts and cleared after it has ended, so the thread never sees
// a window that is gone.
TfmPlay* commandWindow = nullptr;

// Emulation thread: hands the command to the window's thread, where it
// runs between the window's other events.
void PostToPlayWindow(std::uint32_t command) {
  TfmPlay* window = commandWindow;
  if (window == nullptr) return;
  // Posted by name: the queued call and its argument are built and freed
  // inside Qt, which hands them over under its own lock.
  QMetaObject::invokeMethod(window, "RunPostedCommand", Qt::QueuedConnection, Q_ARG(quint32, command));
}

// Emulation thread: the Pause key's state, handed to the window's thread.
void PostUserPause(bool paused) {
  TfmPlay* window = commandWindow;
  if (window == nullptr) return;
  QMetaObject::invokeMethod(window, "SetUserPaused", Qt::QueuedConnection, Q_ARG(bool, paused));
}

void Warn(const std::string& text) { std::fprintf(stderr, "qarnel: %s\n", text.c_str()); }

}  // namespace

TfmPlay::TfmPlay(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("QARNEL");
  pnPlay = new QWidget(this);
  pnPlay->setObjectName("pnPlay");
  pnPlay->setAutoFillBackground(true);
  QPalette black = pnPlay->palette();
  black.setColor(QPalette::Window, Qt::black);
  pnPlay->setPalette(black);
  setPalette(black);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  auto* layout = new QVBoxLayout(this);  // the panel fills the client area
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pnPlay);
  display_.SetFrameRateSource(&session_.FrameRate);
  ApplyWindowShape();
}

TfmPlay::~TfmPlay() {
  if (session_.ThreadRunning) FormClose();
}

void TfmPlay::SetFullScreen(bool on) {
  fullScreen_ = on;
  ApplyWindowShape();
}

void TfmPlay::SetFullScreenDisplaySettings(const FullScreenDisplaySettings& settings) {
  display_.SetDisplaySettings(settings.depth, settings.size, settings.vsync, settings.interpolation,
                              static_cast<int>(settings.scanline));
}

void TfmPlay::SetWindowDisplaySettings(int zoom, const WindowDisplaySettings& settings) {
  zoom_ = zoom == 2 ? 2 : 1;
  display_.SetWindowSettings(settings.surfaceSize, settings.interpolation, static_cast<int>(settings.scanline));
  ApplyWindowShape();
}

void TfmPlay::SetSound(const GameSoundSpec& sound, std::uint32_t engine, std::uint32_t effect) {
  sound_ = sound;
  soundEngine_ = engine;
  soundEffect_ = effect;
}

void TfmPlay::SetDirectories(const std::string& dialog, const std::string& rom, const std::string& save,
                             const std::string& rts, const std::string& cheat, const std::string& pic) {
  session_.DialogDir = dialog;
  session_.RomDir = rom;
  session_.SaveDir = save;
  session_.RtsDir = rts;
  session_.CheatDir = cheat;
  session_.PicDir = pic;
}

void TfmPlay::SetRendererOptions(bool spriteLimit, bool fullHeight) {
  spriteLimit_ = spriteLimit;
  fullHeight_ = fullHeight;
}

void TfmPlay::SetPaletteNumber(std::uint32_t number) {
  session_.PaletteNumber = number;
  display_.SetPaletteNumber(number);
}

void TfmPlay::ApplyWindowShape() {
  if (fullScreen_) {
    // The screen's geometry too, for a desktop whose window manager does
    // not take windows full screen (or that has none).
    setGeometry(screen()->geometry());
    setWindowState(windowState() | Qt::WindowFullScreen);
    return;
  }
  setWindowState(windowState() & ~Qt::WindowFullScreen);
  resize(zoom_ * 256, zoom_ * 240);
  move(screen()->availableGeometry().center() - rect().center());
}

void TfmPlay::EnterDisplayMode() {
  if (fullScreen_) {
    SetFrameSkip(fullScreenSkip_.setting, fullScreenSkip_.maximum);
    pnPlay->hide();
    setCursor(Qt::BlankCursor);
    if (!display_.SetDisplayMode(this, true)) Warn("cannot set up the full-screen display");
  } else {
    SetFrameSkip(windowSkip_.setting, windowSkip_.maximum);
    pnPlay->show();
    unsetCursor();
    if (!display_.SetDisplayMode(pnPlay, false)) Warn("cannot set up the window display");
  }
}

void TfmPlay::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The full-screen switch hides and shows the window again while the game runs.
  if (!showDone_ && !session_.ThreadRunning) FormShow();
}

void TfmPlay::FormShow() {
  showDone_ = true;
  if (joystick_) joysticks_ = std::make_unique<JoystickUse>();
  EnterDisplayMode();
  if (!LoadGame(session_, gamePath_)) {
    const std::string reason = LastLoadError();
    Warn(reason);
    ReleaseDevices();
    emit loadFailed(QString::fromStdString(gamePath_), QString::fromStdString(reason));
    PostClose();
    return;
  }
  // A new game: a new cheat search, and the game's own lock list.
  ResetCheatList();
  const FileStatus cheats = LoadCheatFile(CheatFilePath(session_));
  SetCheatsEnabled(cheatEnabled_);
  SpriteLimit = spriteLimit_ ? 1 : 0;
  FullHeight = fullHeight_ ? 1 : 0;
  const bool joysticksOpen = joysticks_ != nullptr && joysticks_->opened();
  InstallControllerInput(bindings_, joysticksOpen ? SdlJoystickAccess() : NoJoysticks());
  SetInputEnabled(true, joystick_);
  commandWindow = this;
  InstalledActions.postToWindow = PostToPlayWindow;
  InstalledActions.userPauseChanged = PostUserPause;
  userPaused_ = false;
  FramePacingClock = SystemPacingClock();  // real time: one frame per period
  SetDisplayOutput(&display_);
  if (cheats.Unreadable()) ShowMessage("Cannot read the cheat file (" + cheats.reason + "): it is kept as it is");
  session_.SavesWhilePlaying = true;

  // The device opens before the thread starts: a thread told to wait for
  // sound would otherwise wait for ever when there is no sound card.
  soundOn_ = false;
  if (sound_.enabled) {
    const std::uint32_t samples = SamplesPerFrameAt(sound_.rate);
    SetSoundFormat(sound_.rate, samples);
    SetSoundEngine(soundEngine_, soundEffect_);
    ResetSound();
    soundOn_ = OpenSound(sound_.rate, samples);
    if (!soundOn_) Warn("no sound: " + SoundDeviceError());
  }
  StartEmulation(session_, soundOn_);
  if (soundOn_) StartSoundThread(session_);
  setWindowTitle(QString::fromStdString("QARNEL Running " + gamePath_));
}

void TfmPlay::FormClose() {
  if (!session_.ThreadRunning) return;
  if (soundOn_) {
    StopSoundThread(session_);
    CloseSound();
    soundOn_ = false;
  }
  const FileResult cheats = SaveCheatFile(CheatFilePath(session_));
  StopEmulation(session_);
  InstalledActions.postToWindow = nullptr;
  InstalledActions.userPauseChanged = nullptr;
  commandWindow = nullptr;
  UninstallControllerInput();
  SetDisplayOutput(nullptr);
  const FileResult saves = FlushGameSaves(session_);
  FreeGame(session_);
  ReleaseDevices();
  // This window is going: the box stands on its own.
  QString failures;
  if (!saves) failures += QStringLiteral("The game's save could not be written to %1: %2\n")
                              .arg(QString::fromStdString(session_.SaveDir), QString::fromStdString(saves.reason));
  if (!cheats) failures += QStringLiteral("The cheat list could not be written to %1: %2\n")
                               .arg(QString::fromStdString(CheatFilePath(session_)), QString::fromStdString(cheats.reason));
  if (!failures.isEmpty()) ShowErrorBox(nullptr, failures.trimmed());
}

void TfmPlay::ReleaseDevices() {
  display_.ReleaseDisplay();
  unsetCursor();
  joysticks_.reset();
}

void TfmPlay::RunPostedCommand(quint32 command) {
  PendingUiCommand = command;
  FormKeyDown(kKeyPostedCommand);
}

void TfmPlay::SetUserPaused(bool paused) {
  if (paused == userPaused_) return;
  userPaused_ = paused;
  if (!soundOn_ || pauseDepth_ > 0) return;  // a dialog's pause looks after the sound
  if (paused) {
    StopSound();
  } else {
    PlaySound();
  }
}

void TfmPlay::dragEnterEvent(QDragEnterEvent* event) {
  if (!FirstDroppedFile(event->mimeData()).empty()) event->acceptProposedAction();
}

void TfmPlay::dropEvent(QDropEvent* event) {
  const std::string file = FirstDroppedFile(event->mimeData());
  if (file.empty()) return;
  event->acceptProposedAction();
  emit fileDropped(QString::fromStdString(file));
  PostClose();
}

void TfmPlay::PostClose() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void TfmPlay::closeEvent(QCloseEvent* event) {
  // The dialog's caller is still on the stack: close once it has returned.
  if (dialogDepth_ > 0) {
    closeAfterDialog_ = true;
    event->ignore();
    return;
  }
  FormClose();
  emit closed();
  event->accept();
}

void TfmPlay::keyPressEvent(QKeyEvent* event) {
  RecordKeyEvent(*event);
  FormKeyDown(VirtualKeyOf(*event));
}

void TfmPlay::keyReleaseEvent(QKeyEvent* event) { RecordKeyEvent(*event); }

void TfmPlay::changeEvent(QEvent* event) {
  // Keys released while another window has the focus are never reported here.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) ClearKeyboardState();
  QWidget::changeEvent(event);
}

void TfmPlay::FormKeyDown(int key) {
  if (key == kKeyEscape) {
    PostClose();
    return;
  }
  if (key != kKeyPostedCommand || !session_.ThreadRunning) return;
  switch (PendingUiCommand) {
    case kCommandFullscreen:
      // Commands queued before a dialog paused the game: the dialog's
      // own switches put the window back as it was.
      if (dialogDepth_ == 0) SwitchFullScreen();
      break;
    case kCommandCheatEdit:
      RunGuardedDialog(cheatEditorOpen_, &TfmPlay::RunCheatEditor);
      break;
    case kCommandBarcode:
      RunGuardedDialog(barcodeOpen_, &TfmPlay::RunBarcodeDialog);
      break;
    case kCommandRomInformation:
      RunGuardedDialog(infoOpen_, &TfmPlay::RunInfoDialog);
      break;
    default:
      break;
  }
}

void TfmPlay::PauseGame() {
  if (pauseDepth_++ > 0) return;
  if (soundOn_) StopSound();
  PauseEmulation(session_);
}

void TfmPlay::ResumeGame() {
  if (--pauseDepth_ > 0) return;
  ResumeEmulation();
  if (soundOn_ && !userPaused_) PlaySound();
}

void TfmPlay::SwitchFullScreen() {
  PauseGame();
  display_.ReleaseDisplay();
  hide();
  fullScreen_ = !fullScreen_;
  ApplyWindowShape();
  EnterDisplayMode();
  show();
  ClearKeyboardState();  // no key stays down across the switch
  ResumeGame();
}

void TfmPlay::RunGuardedDialog(bool& guard, void (TfmPlay::*run)()) {
  if (guard) return;
  guard = true;
  const bool wasFullScreen = fullScreen_;
  if (wasFullScreen) SwitchFullScreen();
  PauseGame();
  ++dialogDepth_;
  (this->*run)();
  --dialogDepth_;
  ResumeGame();
  if (wasFullScreen) SwitchFullScreen();
  guard = false;
  if (closeAfterDialog_ && dialogDepth_ == 0) PostClose();
}

void TfmPlay::RunCheatEditor() {
  TfmCheat editor(this);
  editor.exec();
}

void TfmPlay::RunBarcodeDialog() {
  if (barcodeWindow_ != nullptr) barcodeWindow_->exec();
}

void TfmPlay::RunInfoDialog() {
  GameRecord record = CurrentImageRecord();
  record.Path = gamePath_;
  TfmInfo info(this);
  info.SetRecord(record);
  info.exec();
}
