#include "ui/windows/directories_window.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "library/browser_rom_dirs.h"
#include "library/rom_directories.h"

TfmDir::TfmDir(const std::string& programDirectory, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Set Directory"));
  setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);

  tree_ = new QFileSystemModel(this);
  tree_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
  tree_->setRootPath(QStringLiteral("/"));
  dtvDir = new QTreeView(this);
  dtvDir->setObjectName(QStringLiteral("dtvDir"));
  dtvDir->setModel(tree_);
  for (int column = 1; column < tree_->columnCount(); ++column) dtvDir->hideColumn(column);
  dtvDir->header()->hide();
  SetTreeDirectory(programDirectory);

  lvROM = new QTreeWidget(this);
  lvROM->setObjectName(QStringLiteral("lvROM"));
  lvROM->setColumnCount(1);
  lvROM->setHeaderLabels({QStringLiteral("ROM directories")});
  lvROM->header()->setSectionsClickable(false);
  lvROM->setRootIsDecorated(false);
  auto* add = new QPushButton(QStringLiteral("Add >>"), this);
  auto* remove = new QPushButton(QStringLiteral("<< Remove"), this);
  connect(add, &QPushButton::clicked, this, &TfmDir::bAddClick);
  connect(remove, &QPushButton::clicked, this, &TfmDir::bRemoveClick);

  auto* grid = new QGridLayout;
  grid->addWidget(dtvDir, 0, 0, 7, 1);
  grid->addWidget(add, 0, 1);
  grid->addWidget(remove, 1, 1);
  grid->addWidget(lvROM, 0, 2, 2, 1);
  const char* captions[] = {"Save file directory", "Realtime save file directory", "Cheat save file directory",
                            "Screen shots file directory"};
  for (int i = 0; i < 4; ++i) {
    auto* refresh = new QPushButton(QStringLiteral("Refresh >>"), this);
    connect(refresh, &QPushButton::clicked, this, [this, i] { bRefreshClick(i); });
    edDirs[i] = new QLineEdit(this);
    auto* label = new QLabel(QString::fromLatin1(captions[i]), this);
    label->setBuddy(edDirs[i]);
    auto* field = new QVBoxLayout;
    field->addWidget(label);
    field->addWidget(edDirs[i]);
    grid->addWidget(refresh, 2 + i, 1);
    grid->addLayout(field, 2 + i, 2);
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);

  auto* buttons = new QDialogButtonBox(this);
  bOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  bCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lError = new QLabel(this);
  lError->setObjectName(QStringLiteral("lError"));
  lError->setWordWrap(true);
  lError->setStyleSheet(QStringLiteral("color: #c00000"));
  lError->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(lError);
  layout->addWidget(buttons);
  resize(760, 420);
}

void TfmDir::SetDirectories(const std::string& romDir, const std::string& save, const std::string& rts,
                            const std::string& cheat, const std::string& pic) {
  SetRomRows(SplitRomDirectories(romDir));
  const std::string* values[] = {&save, &rts, &cheat, &pic};
  for (int i = 0; i < 4; ++i) edDirs[i]->setText(QString::fromStdString(*values[i]));
}

std::string TfmDir::TreeDirectory() const {
  const QModelIndex current = dtvDir->currentIndex();
  if (!current.isValid()) return {};
  std::string path = tree_->filePath(current).toStdString();
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

void TfmDir::SetTreeDirectory(const std::string& directory) {
  QString path = QString::fromStdString(directory);
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  const QModelIndex index = tree_->index(path);
  if (!index.isValid()) return;
  dtvDir->setCurrentIndex(index);
  dtvDir->scrollTo(index);
}

std::vector<std::string> TfmDir::RomRows() const {
  std::vector<std::string> rows;
  for (int i = 0; i < lvROM->topLevelItemCount(); ++i) rows.push_back(lvROM->topLevelItem(i)->text(0).toStdString());
  return rows;
}

void TfmDir::SetRomRows(const std::vector<std::string>& rows) {
  lvROM->clear();
  for (const std::string& row : rows) lvROM->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(row)}));
}

void TfmDir::bAddClick() {
  const std::string directory = TreeDirectory();
  if (directory.empty()) return;
  std::vector<std::string> rows = RomRows();
  if (AddRomDirectory(rows, directory)) SetRomRows(rows);
}

void TfmDir::bRemoveClick() {
  std::vector<std::string> rows = RomRows();
  if (RemoveRomDirectory(rows, lvROM->indexOfTopLevelItem(lvROM->currentItem()))) SetRomRows(rows);
}

void TfmDir::bRefreshClick(int edit) {
  const std::string directory = TreeDirectory();
  if (!directory.empty()) edDirs[edit]->setText(QString::fromStdString(directory));
}

bool TfmDir::PrepareTypedDirectories() {
  for (QLineEdit* edit : edDirs) {
    const PreparedDirectory prepared = PrepareDirectory(edit->text().toStdString());
    if (!prepared.error.empty()) {
      lError->setText(QString::fromStdString(prepared.error));
      lError->show();
      edit->setFocus();
      edit->selectAll();
      return false;
    }
    edit->setText(QString::fromStdString(prepared.directory));
  }
  lError->hide();
  return true;
}

void TfmDir::done(int result) {
  // OK with a folder that cannot be used keeps the window open and says why.
  if (result == QDialog::Accepted && !PrepareTypedDirectories()) return;
  romDir_ = JoinRomDirectories(RomRows());
  for (int i = 0; i < 4; ++i) dirs_[i] = edDirs[i]->text().toStdString();
  QDialog::done(result);
}
