#include "platform/qt/display_device_view.h"

#include <cstring>

#include <QEvent>
#include <QMetaObject>
#include <QPainter>

namespace {

QRect AspectFit(QSize picture, QRect area) {
  const QSize size = picture.scaled(area.size(), Qt::KeepAspectRatio);
  return QRect(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
               size.width(), size.height());
}

}  // namespace

void CopyImageInto(const QImage& from, QImage& to) {
  if (from.isNull()) {
    to = QImage();
    return;
  }
  if (to.size() != from.size() || to.format() != from.format() || to.bytesPerLine() != from.bytesPerLine()) {
    to = from.copy();  // a deep copy; shares nothing with `from`
    return;
  }
  std::memcpy(to.bits(), from.constBits(), static_cast<std::size_t>(from.sizeInBytes()));
  if (from.format() == QImage::Format_Indexed8 && to.colorTable() != from.colorTable()) to.setColorTable(from.colorTable());
}

DisplayView::DisplayView(QWidget* window) : QWidget(window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);  // keys stay with the play window
  setGeometry(window->rect());
  window->installEventFilter(this);
  raise();
  show();
}

void DisplayView::Present(const QImage& frame) {
  {
    std::lock_guard guard(lock_);
    CopyImageInto(frame, presented_);
  }
  if (!repaintPosted_.exchange(true)) QMetaObject::invokeMethod(this, "RepaintPresented", Qt::QueuedConnection);
}

void DisplayView::RepaintPresented() {
  repaintPosted_ = false;
  update();
}

QImage DisplayView::PresentedImage() const {
  std::lock_guard guard(lock_);
  return presented_.copy();
}

void DisplayView::paintEvent(QPaintEvent*) {
  {
    std::lock_guard guard(lock_);
    CopyImageInto(presented_, shown_);
  }
  QPainter painter(this);
  if (shown_.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  const QRect target = AspectFit(shown_.size(), rect());
  painter.fillRect(rect(), Qt::black);
  painter.drawImage(target, shown_);
}

bool DisplayView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}
