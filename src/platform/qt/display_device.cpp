#include "platform/qt/display_device.h"

#include <QScreen>
#include <QWidget>

#include "platform/qt/display_device_text.h"
#include "platform/qt/display_device_view.h"
#include "video/colour_tables.h"

namespace {

// A palettized desktop keeps 20 static entries, half at each end, black
// first and white last; the overlays use those two.
constexpr std::uint32_t kStaticPaletteEntries = 20;
constexpr std::uint32_t kBlackIndex = 0;
constexpr std::uint32_t kWhiteIndex = 255;
// Qt's 32-bit RGB format wants its unused top byte set.
constexpr std::uint32_t kOpaque32 = 0xFF000000;

std::uint32_t DesktopDepth(const QWidget& window) {
  const QScreen* screen = window.screen();
  const int depth = screen != nullptr ? screen->depth() : 32;
  if (depth <= 16) return 16;
  return depth == 24 ? 24 : 32;
}

QImage::Format SurfaceFormat(std::uint32_t depth) {
  switch (depth) {
    case 8:
      return QImage::Format_Indexed8;
    case 16:
      return QImage::Format_RGB16;
    case 24:
      return QImage::Format_BGR888;  // bytes blue, green, red: a 0xRRGGBB value stored little-endian
    default:
      return QImage::Format_RGB32;
  }
}

void SetChannelMasks(DisplaySurface& surface) {
  if (surface.depth == 16) {
    surface.redMask = 0xF800, surface.greenMask = 0x07E0, surface.blueMask = 0x001F;
  } else {
    surface.redMask = 0xFF0000, surface.greenMask = 0x00FF00, surface.blueMask = 0x0000FF;
  }
}

QList<QRgb> ColourTableOf(const DisplaySurface& surface) {
  QList<QRgb> table(256);
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& entry = surface.displayPalette[i];
    table[i] = qRgb(entry.red, entry.green, entry.blue);
  }
  return table;
}

BlitSurface SurfaceOf(QImage& image, std::uint32_t depth) {
  if (image.isNull()) return {};
  return {image.bits(), image.bytesPerLine(), depth, static_cast<std::uint32_t>(image.width()),
          static_cast<std::uint32_t>(image.height())};
}

std::uint32_t ValidScanline(int scanline) {
  return scanline >= 0 && scanline <= static_cast<int>(kScanline25) ? static_cast<std::uint32_t>(scanline)
                                                                     : kScanlineNone;
}

}  // namespace

QtDisplay::QtDisplay() : font_(OverlayFont()) {}

QtDisplay::~QtDisplay() { ReleaseDisplay(); }

void QtDisplay::SetDisplaySettings(int depth, int size, bool vsync, bool interpolation, int scanline) {
  fullScreenSettings_ = {depth == 8 ? 8 : 16, size == 2 ? 2 : 1, vsync, interpolation, ValidScanline(scanline)};
}

void QtDisplay::SetWindowSettings(int surfaceSize, bool interpolation, int scanline) {
  windowSettings_ = {surfaceSize == 2 ? 2 : 1, interpolation, ValidScanline(scanline)};
}

void QtDisplay::SetPaletteNumber(std::uint32_t paletteNumber) { paletteNumber_ = paletteNumber; }

void QtDisplay::SetFrameRateSource(const std::uint32_t* frameRate) { frameRateSource_ = frameRate; }

BlitSettings QtDisplay::ActiveBlitSettings() const {
  if (fullScreen_) {
    return {true, fullScreenSettings_.size == 2, fullScreenSettings_.interpolation, fullScreenSettings_.scanline};
  }
  return {false, windowSettings_.surfaceSize == 2, windowSettings_.interpolation, windowSettings_.scanline};
}

bool QtDisplay::SetDisplayMode(QWidget* window, bool fullScreen) {
  ReleaseDisplay();
  if (window == nullptr) return false;
  fullScreen_ = fullScreen;
  depth_ = fullScreen ? static_cast<std::uint32_t>(fullScreenSettings_.depth) : DesktopDepth(*window);
  flipChain_ = fullScreen && fullScreenSettings_.vsync;

  DisplaySurface surface;
  surface.depth = depth_;
  surface.paletteNumber = paletteNumber_;
  SetChannelMasks(surface);
  if (depth_ == 8) {
    surface.reservedEntries = kStaticPaletteEntries;
    surface.displayPalette[kWhiteIndex] = {0xFF, 0xFF, 0xFF, 0};
  }
  if (!BuildColourTables(surface)) return false;
  if (depth_ == 32) {
    for (std::uint32_t& pixel : Colour32) pixel |= kOpaque32;
  }
  if (depth_ == 8) {
    ink_ = {kBlackIndex, kWhiteIndex};
  } else {
    const std::uint32_t opaque = depth_ == 32 ? kOpaque32 : 0;
    ink_ = {opaque, RgbToPixel(surface, 0xFF, 0xFF, 0xFF) | opaque};
  }

  const BlitSettings blit = ActiveBlitSettings();
  drawing_ = QImage(static_cast<int>(DrawingWidth(blit)), static_cast<int>(DrawingHeight(blit)), SurfaceFormat(depth_));
  if (drawing_.isNull()) return false;
  if (depth_ == 8) drawing_.setColorTable(ColourTableOf(surface));
  FillSurface(SurfaceOf(drawing_, depth_), ink_.black);
  if (flipChain_) flipPartner_ = drawing_.copy();
  messageMaskText_.clear();
  frameRateMaskText_.clear();
  messageMask_ = frameRateMask_ = TextMask{};

  window_ = window;
  view_ = new DisplayView(window);
  if (fullScreen) {
    // The screen's geometry too, for desktops without a window manager to
    // honour the full-screen state.
    if (const QScreen* screen = window->screen()) window->setGeometry(screen->geometry());
    window->setWindowState(window->windowState() | Qt::WindowFullScreen);
  }
  {
    std::lock_guard guard(overlayLock_);
    RequestSurfaceClear(overlay_);
  }
  view_->Present(drawing_);
  return true;
}

void QtDisplay::ReleaseDisplay() {
  delete view_.data();  // nothing when the window, and the view with it, is gone already
  view_ = nullptr;
  if (window_ != nullptr && fullScreen_) window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
  window_ = nullptr;
  drawing_ = flipPartner_ = QImage();
}

void QtDisplay::ClearSurfaces() {
  FillSurface(SurfaceOf(drawing_, depth_), ink_.black);
  FillSurface(SurfaceOf(flipPartner_, depth_), ink_.black);
  if (view_ != nullptr) view_->Present(drawing_);
}

QWidget* QtDisplay::view() const { return view_.data(); }

QImage QtDisplay::PresentedImage() const { return view_ != nullptr ? view_->PresentedImage() : QImage(); }

void QtDisplay::RenderTexts(const FramePlan& plan) {
  if (plan.drawMessage && plan.message != messageMaskText_) {
    messageMask_ = RenderTextMask(font_, plan.message, drawing_.width());
    messageMaskText_ = plan.message;
  }
  if (plan.drawFrameRate) {
    const std::string value = std::to_string(frameRateSource_ != nullptr ? *frameRateSource_ : 0);
    if (value != frameRateMaskText_) {
      frameRateMask_ = RenderTextMask(font_, value, drawing_.width());
      frameRateMaskText_ = value;
    }
  }
}

void QtDisplay::ShowFrame() {
  DisplayView* view = view_.data();
  if (view == nullptr) return;
  FramePlan plan;
  {
    std::lock_guard guard(overlayLock_);
    plan = PlanFrame(overlay_, fullScreen_, frameRateOn_.load());
  }
  // The surface on screen is replaced by this frame below, so of the
  // "front" only the flip chain's other surface needs the clear.
  if (plan.clearSurfaces && flipChain_) FillSurface(SurfaceOf(flipPartner_, depth_), ink_.black);
  RenderTexts(plan);
  if (!ComposeFrame(SurfaceOf(drawing_, depth_), ActiveBlitSettings(), plan, {&messageMask_, &frameRateMask_}, ink_)) {
    return;
  }
  view->Present(drawing_);
  // A flip: the next frame is drawn on the surface shown before this one.
  if (flipChain_) drawing_.swap(flipPartner_);
}

void QtDisplay::ShowMessage(const std::string& text) {
  std::lock_guard guard(overlayLock_);
  StartMessage(overlay_, text);
}

void QtDisplay::ToggleFrameRate() {
  bool on = frameRateOn_.load();
  while (!frameRateOn_.compare_exchange_weak(on, !on)) {
  }
}

void ApplyDisplayConfig(QtDisplay& display, const EmulatorSettingsBlock& settings) {
  display.SetDisplaySettings(settings[kFullscreenColorMode], settings[kFullscreenScreenMode],
                             settings[kFullscreenVsync] != 0, settings[kFullscreenInterpolation] != 0,
                             settings[kFullscreenScanline]);
  display.SetWindowSettings(settings[kWindowSurfaceSize], settings[kWindowInterpolation] != 0,
                            settings[kWindowScanline]);
  display.SetPaletteNumber(static_cast<std::uint32_t>(settings[kPaletteNumber]));
}
