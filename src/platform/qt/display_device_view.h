#pragma once
// The widget the display paints on: a child filling the window it was set
// up on. The emulation thread hands it finished frames; the window thread
// paints the latest one scaled to the widget with its aspect kept, centred
// on black (a window may be resized freely; full screen is any shape).
#include <atomic>
#include <mutex>

#include <QImage>
#include <QWidget>

class DisplayView final : public QWidget {
  Q_OBJECT

 public:
  explicit DisplayView(QWidget* window);

  // Any thread: copies the frame under the lock and posts one repaint
  // (never more than one waiting).
  void Present(const QImage& frame);
  // A copy of the last presented frame.
  QImage PresentedImage() const;
  // Window thread: the repaint Present posted. (Posted by name, so the
  // queued call is built and freed inside Qt rather than in our code.)
  Q_INVOKABLE void RepaintPresented();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  mutable std::mutex lock_;
  QImage presented_;  // under lock_
  QImage shown_;      // window thread
  std::atomic<bool> repaintPosted_{false};
};

// Copies `from` into `to` without sharing pixel data between them, reusing
// `to`'s memory when the size and format match.
void CopyImageInto(const QImage& from, QImage& to);
