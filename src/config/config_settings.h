#pragma once
// Every user setting the configuration file holds, as plain fields. The
// main window owns one ProgramConfig; the settings windows edit copies.
#include <array>
#include <cstdint>
#include <string>

#include "input/input_bindings.h"

constexpr int kEmulatorSettingCount = 34;

// Positions in EmulatorSettings, in file order. The settings window copies
// the block element by element, so this order is an interface.
enum EmulatorSetting : int {
  kPreviewFrameSkipMode,  // 0 automatic, 1 fixed
  kPreviewMaxFrameSkip,
  kPreviewFixFrameSkip,
  kPreviewSprites8,
  kPreviewDisplay8,
  kFullscreenScreenMode,  // 1 = 320x240, 2 = 640x480
  kFullscreenColorMode,   // bits per pixel: 8 or 16
  kFullscreenVsync,
  kFullscreenInterpolation,
  kFullscreenScanline,  // 0 none, 1-4: 100%, 75%, 50%, 25%
  kFullscreenFrameSkipMode,
  kFullscreenMaxFrameSkip,
  kFullscreenFixFrameSkip,
  kWindowSize,         // 1 = 256x240, 2 = 512x480
  kWindowSurfaceSize,  // as kWindowSize
  kWindowInterpolation,
  kWindowScanline,
  kWindowFrameSkipMode,
  kWindowMaxFrameSkip,
  kWindowFixFrameSkip,
  kDefaultScreenMode,  // 0 window, 1 full screen
  kSprites8,
  kDisplay8,
  kSoundEnable,
  kSoundFrequency,  // 22050 or 44100
  kSoundBufferSize,
  kSoundEngineMode,
  kSoundEffect,  // 0 blur, 1 normal, 2 sharp
  kCheatEnable,
  kScreenShotFormat,  // 0 = 256x224, 1 = 256x240
  kNsfSoundFrequency,
  kNsfSoundEngineMode,
  kNsfSoundEffect,
  kPaletteNumber,  // 0-9; 0 and 1 are the user palettes
};

using EmulatorSettingsBlock = std::array<std::int32_t, kEmulatorSettingCount>;

constexpr int kFileListColumnCount = 11;
constexpr std::size_t kUserPaletteBytes = 192;  // 64 entries of R, G, B

using PaletteRgb = std::array<std::uint8_t, kUserPaletteBytes>;

struct FileListLayout {
  std::array<std::int32_t, kFileListColumnCount> ColumnWidths{};
  std::int32_t FontCharset = 0;
  std::int32_t FontColor = 0;  // a system colour value: the sign bit marks it
  std::int32_t FontHeight = 0;
  std::string FontName;
  std::int32_t FontPitch = 0;
  std::int32_t FontSize = 0;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikeOut = false;

  bool operator==(const FileListLayout&) const = default;
};

// Where the browser window was when the program last wrote its settings
// (section "MainWindow"); a Left or Top of -1 lets the desktop place it.
struct MainWindowPlace {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool Maximized = false;

  bool operator==(const MainWindowPlace&) const = default;
};

// Zero-initialised; DefaultConfig (config_keys.h) gives the defaults.
struct ProgramConfig {
  bool Preview = false;
  EmulatorSettingsBlock EmulatorSettings{};
  // Directories, each ending with "/"; RomDir joins several with "%".
  std::string DialogDir;
  std::string RomDir;
  std::string SaveDir;
  std::string RtsDir;
  std::string CheatDir;
  std::string PicDir;
  std::array<KeyboardPad, kPadCount> KeyBoard{};
  std::array<std::uint8_t, kFunctionKeyCount> KeyBoardFunctions{};
  std::array<JoystickPad, kPadCount> JoyStick{};
  std::array<std::int32_t, kFunctionKeyCount> JoyStickFunctionCodes{};
  std::array<std::int32_t, kFunctionKeyCount> JoyStickFunctionNumbers{};
  // The Pause key ("KeyBoardEx" "Pause") and its joystick input ("JoyStickEx" "Pause", "nPause").
  std::uint8_t KeyBoardPause = 0;
  std::int32_t JoyStickPauseCode = 0;
  std::int32_t JoyStickPauseNumber = 0;
  FileListLayout FileList;
  MainWindowPlace MainWindow;
  // The two user palettes (palette numbers 0 and 1) as stored in their
  // files. The caller puts the built-in colours here before LoadConfig, so
  // a missing or short file keeps them.
  std::array<PaletteRgb, 2> UserPalettes{};

  bool operator==(const ProgramConfig&) const = default;
};
