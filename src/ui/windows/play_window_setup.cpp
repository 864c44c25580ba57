/*
 * Copies the configuration's emulator settings and directories into a play window through its
 * setters, before the window is shown. On/off settings become nonzero tests, other numbers are
 * cast to unsigned, and the frame skip triples and sound values are combined by FrameSkipFor and
 * GameSoundFor.
 */
#include "ui/windows/play_window_setup.h"

#include "config/config_bindings.h"
#include "library/browser_launch.h"
#include "ui/windows/play_window.h"

void ConfigurePlayWindow(TfmPlay& play, const ProgramConfig& config, const std::string& gamePath) {
  const EmulatorSettingsBlock& s = config.EmulatorSettings;
  play.SetGamePath(gamePath);
  play.SetFullScreenDisplaySettings({s[kFullscreenColorMode], s[kFullscreenScreenMode], s[kFullscreenVsync] != 0,
                                     s[kFullscreenInterpolation] != 0, static_cast<std::uint32_t>(s[kFullscreenScanline])});
  // The Window Size setting goes in as the zoom: the settings dialog stores it as item plus one,
  // so 1 or 2, the two zooms the play window takes.
  play.SetWindowDisplaySettings(s[kWindowSize], {s[kWindowSurfaceSize], s[kWindowInterpolation] != 0,
                                                 static_cast<std::uint32_t>(s[kWindowScanline])});
  // Nonzero Default Fullscreen Mode starts the game full screen; the other mode's values are still
  // set, since the window can switch modes while playing.
  play.SetFullScreen(s[kDefaultScreenMode] != 0);
  play.SetFullScreenFrameSkip(
      FrameSkipFor(s[kFullscreenFrameSkipMode], s[kFullscreenMaxFrameSkip], s[kFullscreenFixFrameSkip]));
  play.SetWindowFrameSkip(FrameSkipFor(s[kWindowFrameSkipMode], s[kWindowMaxFrameSkip], s[kWindowFixFrameSkip]));
  play.SetSound(GameSoundFor(s), static_cast<std::uint32_t>(s[kSoundEngineMode]),
                static_cast<std::uint32_t>(s[kSoundEffect]));
  // Joysticks are used whenever one is attached; none means keyboard only.
  play.SetJoystick(true);
  play.SetDirectories(config.DialogDir, config.RomDir, config.SaveDir, config.RtsDir, config.CheatDir, config.PicDir);
  play.SetInputConfig(InputBindingsOf(config));
  play.SetRendererOptions(s[kSprites8] != 0, s[kDisplay8] != 0);
  play.SetScreenshotFullHeight(s[kScreenShotFormat] != 0);
  play.SetCheatEnabled(s[kCheatEnable] != 0);
  play.SetPaletteNumber(static_cast<std::uint32_t>(s[kPaletteNumber]));
}
