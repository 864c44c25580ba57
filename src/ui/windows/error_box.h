#pragma once
// Telling the user about a file that could not be read or written, in a
// box captioned "Error". The box does not wait for an answer: it may be
// raised while a window closes, and the program goes on behind it.
#include <QString>
#include <string>
#include <vector>

class QWidget;

// parent: a window that stays open, or nullptr for a box of its own (for a
// window that is closing).
void ShowErrorBox(QWidget* parent, const QString& text);

// The box's text for start-up files that are there but could not be read
// (each line "path: reason"); empty when there are none.
QString UnreadableFilesText(const std::vector<std::string>& lines);
