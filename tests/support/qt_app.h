#pragma once
// The one QApplication every GUI test shares, and helpers for driving
// windows from a test: Qt allows a single application object per process,
// so tests ask for it here instead of creating their own.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <vector>

inline QApplication& TestApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "qarnel_tests";
  static char* argv[] = {name, nullptr};
  static auto* app = new QApplication(argc, argv);  // never destroyed: windows may outlive any test
  return *app;
}

// Runs the event loop until `done` holds or `milliseconds` have passed;
// returns whether it holds.
inline bool ProcessEventsUntil(const std::function<bool()>& done, int milliseconds = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// Calls `act` once, from the event loop, with the first modal window of
// type T that becomes active: a test arranges this before the code under
// test runs the window's exec().
template <typename T>
void WhenModalOpens(std::function<void(T&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (window == nullptr) return;
    timer->stop();
    timer->deleteLater();
    act(*window);
  });
  timer->start();
}

// The message boxes showing now (error boxes do not wait for an answer).
inline std::vector<QMessageBox*> VisibleMessageBoxes() {
  std::vector<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) boxes.push_back(box);
  }
  return boxes;
}
