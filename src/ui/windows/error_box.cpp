/*
 * Reports a file problem in two places: a line on standard error prefixed "qarnel:", and a warning
 * box. Also builds the start-up text that lists unreadable files.
 */
#include "ui/windows/error_box.h"

#include <QMessageBox>
#include <cstdio>

void ShowErrorBox(QWidget* parent, const QString& text) {
  std::fprintf(stderr, "qarnel: %s\n", text.toLocal8Bit().constData());
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
  // The box is opened rather than executed, so the call returns at once. Deleting on close frees
  // it, since no pointer to it is kept.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setObjectName(QStringLiteral("errorBox"));
  box->open();
}

QString UnreadableFilesText(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  QString text = QStringLiteral("These files could not be read, so they are left as they are in this run:");
  for (const std::string& line : lines) text += QLatin1Char('\n') + QString::fromStdString(line);
  return text;
}
