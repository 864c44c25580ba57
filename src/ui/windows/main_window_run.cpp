// Starting games and tunes, and the browser's dialogs.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include "config/config_bindings.h"
#include "config/config_file.h"
#include "library/browser_launch.h"
#include "library/browser_rom_dirs.h"
#include "library/rom_list_cache.h"
#include "ui/windows/def_key_joy.h"
#include "ui/windows/directories_window.h"
#include "ui/windows/game_launch.h"
#include "ui/windows/info_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/start_error_box.h"
#include "video/palettes.h"

namespace {

// Qt separates a filter's patterns with blanks; file systems here tell case apart.
const char* const kOpenFilters =
    "All NES files (*.nes *.nez *.nsf *.fds *.NES *.NEZ *.NSF *.FDS);;All files (*)";

}  // namespace

void TfmInterFace::RunGame(const std::string& path) {
  // A double-click also reports the row as activated, and more clicks may
  // be queued behind it: one game at a time.
  if (launching_ || gameWindowOpen_) return;
  launching_ = true;
  InstallIdleHandler(false);  // a running identification resumes when the browser is shown again
  StopPreview();

  GameWindowHooks hooks;
  hooks.closed = [this] { GameWindowClosed(); };
  hooks.loadFailed = [this](const std::string& file, const std::string& reason) {
    failedPath_ = file;
    failedReason_ = reason;
  };
  hooks.fileDropped = [this](const std::string& file) { droppedPath_ = file; };
  const GameLaunch launch = LaunchGameFile(config_, path, barcodeWindow_, hooks);
  if (launch.window == nullptr) {
    launching_ = false;
    if (list_.Identifying && !scanning_) InstallIdleHandler(true);  // nothing started: carry on
    ShowStartError(this, path, launch.error);
    return;
  }
  gameWindowOpen_ = true;
  launch.window->show();
  hide();
  launching_ = false;
  emit gameStarted(QString::fromStdString(path), static_cast<int>(launch.type));
}

void TfmInterFace::GameWindowClosed() {
  gameWindowOpen_ = false;
  ShowBrowserAgain();
  if (!failedPath_.empty()) {
    ShowStartError(this, failedPath_, failedReason_);
    failedPath_.clear();
  }
  if (!droppedPath_.empty()) {
    // Once the closing window is gone.
    QTimer::singleShot(0, this, [this, file = std::move(droppedPath_)] { RunGame(file); });
    droppedPath_.clear();
  }
}

void TfmInterFace::dragEnterEvent(QDragEnterEvent* event) {
  if (!FirstDroppedFile(event->mimeData()).empty()) event->acceptProposedAction();
}

void TfmInterFace::dropEvent(QDropEvent* event) {
  const std::string file = FirstDroppedFile(event->mimeData());
  if (file.empty()) return;
  event->acceptProposedAction();
  RunGame(file);
}

void TfmInterFace::RunSelected() {
  const int row = SelectedRow();
  if (row < 0) return;
  RunGame(RomList[static_cast<std::size_t>(list_.rows[static_cast<std::size_t>(row)].entry)].Path);
}

void TfmInterFace::lvFileDblClick() { RunSelected(); }

void TfmInterFace::miOpenDialogClick() {
  std::string file;
  if (openFileAnswer) {
    file = openFileAnswer(config_.DialogDir);
  } else {
    QFileDialog dialog(this, QStringLiteral("Open"), QString::fromStdString(config_.DialogDir));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("NES"));
    dialog.setNameFilter(QString::fromLatin1(kOpenFilters));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      file = dialog.selectedFiles().first().toStdString();
    }
  }
  if (file.empty()) return;
  config_.DialogDir = DirectoryOfPath(file);
  RunGame(file);
}

void TfmInterFace::bInfoClick() {
  const int row = SelectedRow();
  if (list_.Identifying || row < 0) return;
  TfmInfo info(this);
  info.SetRecord(RomList[static_cast<std::size_t>(list_.rows[static_cast<std::size_t>(row)].entry)]);
  info.exec();
}

void TfmInterFace::bFontClick() {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, lvFile->font(), this);
  if (!ok) return;
  lvFile->setFont(font);
  WriteSettings();
}

void TfmInterFace::bPreviewClick() {
  if (previewEnabled_) {
    previewEnabled_ = false;
    bPreview->setText(QString::fromLatin1(PreviewButtonCaption(false)));
    StopPreview();
    return;
  }
  previewEnabled_ = true;
  bPreview->setText(QString::fromLatin1(PreviewButtonCaption(true)));
  RestartPreviewOfSelection();
}

void TfmInterFace::miDirectoriesClick() {
  TfmDir dir(paths_.Directory, this);
  dir.SetDirectories(config_.RomDir, config_.SaveDir, config_.RtsDir, config_.CheatDir, config_.PicDir);
  if (dir.exec() != QDialog::Accepted) return;
  const std::string previousRomDir = config_.RomDir;
  const std::string& program = paths_.Directory;
  config_.RomDir = DirectoryOrProgram(dir.RomDir(), program);
  config_.SaveDir = DirectoryOrProgram(dir.SaveDir(), program);
  config_.RtsDir = DirectoryOrProgram(dir.RtsDir(), program);
  config_.CheatDir = DirectoryOrProgram(dir.CheatDir(), program);
  config_.PicDir = DirectoryOrProgram(dir.PicDir(), program);
  WriteSettings();
  if (config_.RomDir != previousRomDir) RescanDirectories();
}

void TfmInterFace::miInputClick() {
  TfmDefKeyJoy input(InputBindingsOf(config_), this);
  if (input.exec() != QDialog::Accepted) return;
  StoreInputBindings(input.Bindings(), config_);
  WriteSettings();
}

void TfmInterFace::miEmulatorClick() {
  // The palette editor changes the user palettes in place; Cancel undoes it.
  const std::array<Palette, kUserPaletteCount> backup = {Palettes[0], Palettes[1]};
  TfmEmuSet settings(paths_.Directory, config_.EmulatorSettings, this);
  if (settings.exec() != QDialog::Accepted) {
    Palettes[0] = backup[0];
    Palettes[1] = backup[1];
    return;
  }
  config_.EmulatorSettings = settings.Settings();
  WriteSettings();
  if (previewRunning_) RestartPreviewOfSelection();
}

void TfmInterFace::miAboutClick() {
  QMessageBox::about(this, QStringLiteral("About QARNEL"),
                     QStringLiteral("<b>QARNEL %1</b><br>An NES/Famicom emulator with a ROM browser and an NSF "
                                    "music player.<br><br>Double-click a game (or drop one here) to play it; "
                                    "Esc returns here. Keys: arrows, X = A, Z = B, Enter = Start, Right Shift = "
                                    "Select, P pauses; Config &gt; Input changes them.")
                         .arg(QStringLiteral(QARNEL_VERSION)));
}
