#include "ui/windows/start_error_box.h"

#include <QMessageBox>

#include "library/browser_rows.h"

QString StartErrorText(const std::string& path) {
  return QStringLiteral("Cannot start %1").arg(QString::fromStdString(FileNameOfPath(path)));
}

QMessageBox* ShowStartError(QWidget* parent, const std::string& path, const std::string& reason) {
  auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), StartErrorText(path), QMessageBox::Ok,
                              parent);
  box->setObjectName(QStringLiteral("startError"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setInformativeText(QString::fromStdString(reason.empty() ? "cannot read " + path : reason));
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A path and its reason on few lines.
  box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_informativelabel { min-width: 26em; }"));
  if (parent != nullptr) {
    box->open();  // window-modal; returns at once
  } else {
    box->show();
  }
  return box;
}
