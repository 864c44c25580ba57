#include "ui/windows/main_window_font.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// A stored size beyond these would leave rows too small to read or too
// tall to show a single one.
constexpr int kSmallestPoints = 6, kLargestPoints = 48;
constexpr int kSmallestPixels = 8, kLargestPixels = 64;

}  // namespace

QFont ListFontOf(const FileListLayout& layout) {
  QFont font(QString::fromStdString(layout.FontName));
  if (layout.FontSize > 0) {
    font.setPointSize(std::clamp(layout.FontSize, kSmallestPoints, kLargestPoints));
  } else if (layout.FontHeight != 0 && layout.FontHeight != INT32_MIN) {
    font.setPixelSize(std::clamp(std::abs(layout.FontHeight), kSmallestPixels, kLargestPixels));
  }
  font.setBold(layout.FontBold);
  font.setItalic(layout.FontItalic);
  font.setUnderline(layout.FontUnderline);
  font.setStrikeOut(layout.FontStrikeOut);
  return font;
}

std::optional<QColor> ListFontColourOf(const FileListLayout& layout) {
  if (layout.FontColor < 0) return std::nullopt;
  const auto value = static_cast<std::uint32_t>(layout.FontColor);
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

void StoreListFont(const QFont& font, FileListLayout& layout) {
  layout.FontName = font.family().toStdString();
  if (font.pointSize() > 0) {
    layout.FontSize = font.pointSize();
    layout.FontHeight = -static_cast<std::int32_t>(std::lround(font.pointSize() * 96.0 / 72.0));
  } else {
    layout.FontHeight = -font.pixelSize();
    layout.FontSize = static_cast<std::int32_t>(std::lround(font.pixelSize() * 72.0 / 96.0));
  }
  layout.FontBold = font.bold();
  layout.FontItalic = font.italic();
  layout.FontUnderline = font.underline();
  layout.FontStrikeOut = font.strikeOut();
}
