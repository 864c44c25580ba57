// The live preview: the selected game runs on the real emulation thread
// into the panel, without input or sound.
#include <QLabel>

#include "core/ppu.h"
#include "input/input_poll.h"
#include "library/browser_launch.h"
#include "library/rom_list_cache.h"
#include "platform/qt/display_device.h"
#include "session/emulation_thread.h"
#include "session/frame_loop.h"
#include "session/session_commands.h"
#include "ui/windows/main_window.h"
#include "video/display_output.h"

namespace {

// The preview shows the picture at its own size, plain.
constexpr int kPreviewSurface = 1;

}  // namespace

void TfmInterFace::StartPreview(std::int32_t entry) {
  if (entry == previewEntry_ && previewRunning_) return;
  previewEntry_ = entry;
  if (previewRunning_) StopPreview();
  if (entry < 0 || static_cast<std::size_t>(entry) >= RomList.size()) return;

  const EmulatorSettingsBlock& s = config_.EmulatorSettings;
  const auto palette = static_cast<std::uint32_t>(s[kPaletteNumber]);
  QtDisplay& display = *previewDisplay_;
  display.SetPaletteNumber(palette);
  display.SetWindowSettings(kPreviewSurface, false, 0);
  display.SetDisplayMode(pPreview, false);
  SetInputEnabled(false, false);
  SpriteLimit = s[kPreviewSprites8] != 0 ? 1 : 0;
  FullHeight = s[kPreviewDisplay8] != 0 ? 1 : 0;
  previewSession_.PaletteNumber = palette;

  if (!LoadGame(previewSession_, RomList[static_cast<std::size_t>(entry)].Path)) {
    previewRunning_ = false;
    display.ReleaseDisplay();
    iMark->show();
    iMark->raise();
    return;
  }
  iMark->hide();
  previewSession_.DialogDir = paths_.Directory;
  previewSession_.RomDir = config_.RomDir;
  previewSession_.SaveDir = config_.SaveDir;
  previewSession_.RtsDir = config_.RtsDir;
  previewSession_.CheatDir = config_.CheatDir;
  previewSession_.PicDir = config_.PicDir;
  const FrameSkipPair skip = PreviewFrameSkip(s);
  SetFrameSkip(skip.setting, skip.maximum);
  FramePacingClock = SystemPacingClock();  // the game's own speed, whatever the skip
  // The preview takes no hotkeys and has no window to send commands to.
  UninstallControllerInput();
  InstalledActions.postToWindow = nullptr;
  SetDisplayOutput(&display);
  StartEmulation(previewSession_, false);
  previewRunning_ = true;
  ++previewStarts_;
}

void TfmInterFace::StopPreview() {
  if (!previewRunning_) return;
  StopEmulation(previewSession_);
  SetDisplayOutput(nullptr);
  FreeGame(previewSession_);  // a preview keeps no saves: nothing is written back
  previewDisplay_->ReleaseDisplay();
  previewRunning_ = false;
  iMark->show();
  iMark->raise();
  pPreview->update();
}

QImage TfmInterFace::PreviewImage() const { return previewDisplay_->PresentedImage(); }
