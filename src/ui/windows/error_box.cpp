#include "ui/windows/error_box.h"

#include <QMessageBox>
#include <cstdio>

void ShowErrorBox(QWidget* parent, const QString& text) {
  std::fprintf(stderr, "qarnel: %s\n", text.toLocal8Bit().constData());
  auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setObjectName(QStringLiteral("errorBox"));
  box->open();
}
