#pragma once
// The message a user sees when a game or tune cannot start (from the
// browser, the open dialog, the command line or a dropped file): an
// "Error" box naming the file, with the same one-line reason the headless
// runner prints. The box shows and returns at once (window-modal over
// `parent`, or on its own when there is none) and deletes itself when
// closed.
#include <QString>
#include <string>

class QMessageBox;
class QWidget;

QMessageBox* ShowStartError(QWidget* parent, const std::string& path, const std::string& reason);

// The text of such a box: "Cannot start NAME" and the reason.
QString StartErrorText(const std::string& path);
