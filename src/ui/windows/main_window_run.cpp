// Starting games and tunes, and the browser's dialogs.
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include "input/input_bindings.h"
#include "session/game_image.h"
#include "ui/browser_launch.h"
#include "ui/browser_rom_dirs.h"
#include "ui/config_file.h"
#include "ui/game_database.h"
#include "ui/rom_list_cache.h"
#include "ui/windows/directories_window.h"
#include "ui/windows/def_key_joy.h"
#include "ui/windows/info_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/nsf_player_window.h"
#include "ui/windows/play_window.h"
#include "ui/windows/play_window_setup.h"
#include "ui/windows/settings_window.h"
#include "video/palettes.h"

namespace {

// Qt separates a filter's patterns with blanks; file systems here tell case apart.
const char* const kOpenFilters =
    "All NES files (*.nes *.nez *.nsf *.fds *.NES *.NEZ *.NSF *.FDS);;All files (*)";

}  // namespace

void TfmInterFace::RunGame(const std::string& path) {
  InstallIdleHandler(false);  // a running identification resumes when the browser is shown again
  StopPreview();
  LoadImageFile(path);
  ApplyGameDatabase();
  const std::uint32_t romType = CurrentGameType;
  ReleaseImageFile();  // the play window or player reads the file itself

  QWidget* window = nullptr;
  if (romType == kGameInes || romType == kGameDisk) {
    auto* play = new TfmPlay;  // frees itself when it closes
    ConfigurePlayWindow(*play, config_, path);
    play->SetBarcodeWindow(barcodeWindow_);
    connect(play, &TfmPlay::closed, this, &TfmInterFace::ShowBrowserAgain);
    window = play;
  } else if (romType == kGameNsf) {
    const EmulatorSettingsBlock& s = config_.EmulatorSettings;
    auto* player = new TfmPlayNSF(path, s[kNsfSoundFrequency], s[kNsfSoundEngineMode], s[kNsfSoundEffect]);
    connect(player, &TfmPlayNSF::closed, this, &TfmInterFace::ShowBrowserAgain);
    window = player;
  } else {
    if (list_.Identifying && !scanning_) InstallIdleHandler(true);  // nothing started: carry on
    return;
  }
  window->show();
  hide();
  emit gameStarted(QString::fromStdString(path), static_cast<int>(romType));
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
  if (ok) lvFile->setFont(font);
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
  if (config_.RomDir != previousRomDir) RescanDirectories();
}

void TfmInterFace::miInputClick() {
  TfmDefKeyJoy input(InputBindingsOf(config_), this);
  if (input.exec() == QDialog::Accepted) StoreInputBindings(input.Bindings(), config_);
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
  if (previewRunning_) RestartPreviewOfSelection();
}

void TfmInterFace::miAboutClick() {
  QMessageBox::about(this, QStringLiteral("About QARNEL"),
                     QStringLiteral("<b>QARNEL</b><br>An NES/Famicom emulator with a ROM browser and an NSF music "
                                    "player.<br><br>Double-click a game to play it; Esc returns here."));
}
