#pragma once
// The display device on Qt. The drawing surface is a QImage at the depth of
// the mode: 8-bit indexed (display palette from BuildColourTables), 16-bit
// 5-6-5, 24-bit or 32-bit. In a window it is 256x240 or 512x480, scaled
// to the panel it is given with its aspect kept; in full screen it is a
// 320x240 or 640x480 canvas at the configured depth, shown on the
// full-screen window scaled the same way.
//
// Threads: ShowFrame runs on the emulation thread and hands each finished
// frame to the window thread under a short lock, then posts a repaint.
// ShowMessage and ToggleFrameRate may be called from any thread. Every
// other operation belongs to the window thread and, like the colour tables
// it rebuilds, may only run while the emulation thread is stopped or
// paused.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "config/config_settings.h"
#include "platform/qt/display_device_view.h"
#include "video/blitter.h"
#include "video/blitter_frame.h"
#include "video/display_output.h"
#include "video/overlay.h"
#include "video/overlay_text.h"

// "Nes Fullscreen ..." settings.
struct FullScreenDisplaySettings {
  int depth = 16;  // 8 or 16
  int size = 1;    // 1: 320x240, 2: 640x480
  bool vsync = true;
  bool interpolation = false;
  std::uint32_t scanline = kScanlineNone;
};

// "Nes Window Surface Size", "Nes Window Interpolation", "Nes Window Scanline".
struct WindowDisplaySettings {
  int surfaceSize = 1;  // 1: 256x240, 2: 512x480
  bool interpolation = false;
  std::uint32_t scanline = kScanlineNone;
};

class QtDisplay final : public DisplayOutput {
 public:
  // Picks the overlay font ("MS Sans Serif" height 12, or the nearest the
  // system has). Window thread, with a QApplication.
  QtDisplay();
  ~QtDisplay() override;  // ReleaseDisplay
  QtDisplay(const QtDisplay&) = delete;
  QtDisplay& operator=(const QtDisplay&) = delete;

  // Stored for the next SetDisplayMode. Values outside the choices fall back
  // to 16 bits, size 1 and no scanlines.
  void SetDisplaySettings(int depth, int size, bool vsync, bool interpolation, int scanline);
  void SetWindowSettings(int surfaceSize, bool interpolation, int scanline);
  void SetPaletteNumber(std::uint32_t paletteNumber);
  // The frame loop's frame-rate value, read on the emulation thread when the
  // frame-rate overlay is on (e.g. &session.FrameRate). nullptr shows 0.
  void SetFrameRateSource(const std::uint32_t* frameRate);

  // Releases any previous surfaces, then sets up the mode on `window`:
  // windowed, the picture fills `window` (the play panel); full screen,
  // `window` (the play form) is put in full-screen state and shows the
  // canvas. Rebuilds the colour tables and requests the full-screen clear.
  bool SetDisplayMode(QWidget* window, bool fullScreen);
  // Removes the picture from the window and takes a full-screen window back
  // out of full-screen state.
  void ReleaseDisplay();
  // Every surface black, on screen too.
  void ClearSurfaces();

  void ShowFrame() override;
  void ShowMessage(const std::string& text) override;
  void ToggleFrameRate() override;

  bool active() const { return view_ != nullptr; }
  bool fullScreen() const { return fullScreen_; }
  std::uint32_t depth() const { return depth_; }
  const FullScreenDisplaySettings& fullScreenSettings() const { return fullScreenSettings_; }
  const WindowDisplaySettings& windowSettings() const { return windowSettings_; }
  // The widget the picture is painted on (a child of the set-up window), or
  // nullptr while released.
  QWidget* view() const;
  // A copy of the last presented frame as the window paints it.
  QImage PresentedImage() const;

 private:
  BlitSettings ActiveBlitSettings() const;
  void RenderTexts(const FramePlan& plan);

  QFont font_;
  FullScreenDisplaySettings fullScreenSettings_;
  WindowDisplaySettings windowSettings_;
  std::uint32_t paletteNumber_ = 2;
  const std::uint32_t* frameRateSource_ = nullptr;

  QPointer<QWidget> window_;
  QPointer<DisplayView> view_;  // a child of window_, so it may go with it
  bool fullScreen_ = false;
  bool flipChain_ = false;  // full screen with vertical sync: two surfaces take turns
  std::uint32_t depth_ = 0;
  OverlayInk ink_;
  QImage drawing_;      // emulation thread while a game runs
  QImage flipPartner_;  // the other surface of the flip chain

  std::mutex overlayLock_;
  OverlayState overlay_;  // under overlayLock_
  std::atomic<bool> frameRateOn_{false};
  TextMask messageMask_, frameRateMask_;
  std::string messageMaskText_, frameRateMaskText_;
};

// Copies the display values of the configuration block into the device.
void ApplyDisplayConfig(QtDisplay& display, const EmulatorSettingsBlock& settings);
