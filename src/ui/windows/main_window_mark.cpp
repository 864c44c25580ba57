#include "ui/windows/main_window_mark.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace {

// A pad drawn in blocks, 11 x 5 cells: 1 body, 2 buttons, 3 cross.
constexpr const char* kPad[] = {
    "11111111111",
    "13111111121",
    "33311112121",
    "13111111111",
    "11111111111",
};

// The pad with its top-left corner at (left, top), `cell` pixels a block.
void DrawPad(QPainter& painter, int left, int top, int cell) {
  const QColor colours[] = {{}, QColor(0xC8, 0xC8, 0xC8), QColor(0xD0, 0x20, 0x28), QColor(0x30, 0x30, 0x30)};
  const int gap = cell >= 4 ? 1 : 0;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 11; ++x) {
      painter.fillRect(left + x * cell, top + y * cell, cell - gap, cell - gap, colours[kPad[y][x] - '0']);
    }
  }
}

QPixmap DrawIconAt(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x18, 0x1C, 0x3A));
  painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const int cell = std::max(1, size / 12);
  DrawPad(painter, (size - 11 * cell) / 2, (size - 5 * cell) / 2, cell);
  return pixmap;
}

}  // namespace

QIcon DrawProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(DrawIconAt(size));
  return icon;
}

QPixmap DrawBrowserMark(int width, int height) {
  QPixmap pixmap(width, height);
  QPainter painter(&pixmap);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(0x18, 0x1C, 0x3A));
  sky.setColorAt(1, QColor(0x3A, 0x10, 0x30));
  painter.fillRect(pixmap.rect(), sky);

  const int cell = width / 22;
  const int top = height / 5;
  DrawPad(painter, (width - 11 * cell) / 2, top, cell);

  QFont title("Sans Serif");
  title.setPixelSize(height / 7);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(0xF8, 0xB8, 0x00));
  const int textTop = top + 6 * cell;
  painter.drawText(QRect(0, textTop, width, height / 5), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("QARNEL"));
  QFont hint("Sans Serif");
  hint.setPixelSize(height / 20);
  painter.setFont(hint);
  painter.setPen(QColor(0xE0, 0xE0, 0xF0));
  painter.drawText(QRect(0, textTop + height / 5, width, height / 10), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Select a game to preview it here"));
  return pixmap;
}
