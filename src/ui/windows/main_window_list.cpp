// The browser list: searching, identification in idle time, the cache,
// sorting and the selection.
#include <QHeaderView>
#include <QSaveFile>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <utility>

#include "library/rom_list_cache.h"
#include "ui/windows/main_window.h"
#include "ui/windows/main_window_model.h"

void TfmInterFace::RescanDirectories() {
  StopPreview();
  CancelScan();
  InstallIdleHandler(false);
  // The list is empty and counts as being identified until the search
  // ends: what is suppressed during identification is suppressed now.
  StartBrowserList(list_, {});
  RefreshRows();
  lvFile->header()->setSortIndicatorShown(false);  // a new search lists by file name again
  statusBar()->showMessage(QStringLiteral("Searching for game images..."));
  // A deep or slow tree must not hold up the window: the search runs on a
  // thread of its own and posts its end back by name.
  scanning_ = true;
  scanStop_ = false;
  const int generation = ++scanGeneration_;
  scanThread_ = std::thread([this, romDir = config_.RomDir, generation] {
    scanned_ = ScanRomDirectories(romDir, &scanStop_);
    QMetaObject::invokeMethod(this, "FinishScan", Qt::QueuedConnection, Q_ARG(int, generation));
  });
}

void TfmInterFace::FinishScan(int generation) {
  if (generation != scanGeneration_ || !scanThread_.joinable()) return;  // cancelled meanwhile
  scanThread_.join();
  scanning_ = false;
  StartBrowserList(list_, std::move(scanned_));
  scanned_.clear();
  RefreshRows();
  InstallIdleHandler(true);
  ShowIdentifyProgress();
}

void TfmInterFace::CancelScan() {
  if (!scanThread_.joinable()) return;
  scanStop_ = true;
  scanThread_.join();
  scanned_.clear();
  scanning_ = false;
}

FileStatus TfmInterFace::LoadListFromCache() {
  StopPreview();
  CancelScan();
  const FileStatus cache = LoadBrowserListFromCache(list_, paths_.GameLstFile);
  RefreshRows();
  ShowListReady();
  return cache;
}

void TfmInterFace::IdentifyNext() {
  const int row = list_.NextToIdentify;
  if (!IdentifyNextRow(list_)) {
    InstallIdleHandler(false);
    ShowListReady();
    RestartPreviewOfSelection();
    return;
  }
  model_->RowChanged(row);
  ShowIdentifyProgress();
}

void TfmInterFace::InstallIdleHandler(bool on) {
  if (on && !idleTimer_->isActive()) idleTimer_->start();
  if (!on) idleTimer_->stop();
}

bool TfmInterFace::IdleHandlerInstalled() const { return idleTimer_->isActive(); }

void TfmInterFace::ShowIdentifyProgress() {
  statusBar()->showMessage(QStringLiteral("Identifying %1 / %2").arg(list_.NextToIdentify).arg(list_.rows.size()));
}

void TfmInterFace::ShowListReady() {
  // Where to go next, for someone who has never seen the program.
  statusBar()->showMessage(
      QStringLiteral("%1 files. Double-click a game to play it: arrows, X = A, Z = B, Enter = Start, "
                     "Right Shift = Select, P = Pause, Esc = back here (Config > Input changes the keys).")
          .arg(list_.rows.size()));
  WriteDebugRows();
}

void TfmInterFace::WriteDebugRows() const {
  if (debugRowsFile_.empty()) return;
  QString text;
  for (int row = 0; row < model_->rowCount(); ++row) {
    const QModelIndex index = model_->index(row, 0);
    const QPoint centre = lvFile->viewport()->mapToGlobal(lvFile->visualRect(index).center());
    text += QStringLiteral("%1 %2 %3\n").arg(centre.x()).arg(centre.y()).arg(index.data().toString());
  }
  QSaveFile file(QString::fromStdString(debugRowsFile_));
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    qWarning("QARNEL: cannot write %s", debugRowsFile_.c_str());
  }
}

QString TfmInterFace::StatusText() const { return statusBar()->currentMessage(); }

void TfmInterFace::RefreshRows() { model_->Reset(); }

int TfmInterFace::SelectedRow() const {
  const QModelIndexList rows = lvFile->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TfmInterFace::SelectRow(int row) {
  if (row < 0 || row >= model_->rowCount()) {
    lvFile->selectionModel()->clearSelection();
    return;
  }
  lvFile->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfmInterFace::ReselectEntry(std::int32_t entry) {
  const int row = RowOfEntry(list_, entry);
  if (row < 0) return;
  const QSignalBlocker quiet(lvFile->selectionModel());  // the same entry: no new preview
  SelectRow(row);
  lvFile->scrollTo(model_->index(row, 0));
}

void TfmInterFace::lvFileColumnClick(int column) {
  const int selected = SelectedRow();
  const std::int32_t entry = selected >= 0 ? list_.rows[static_cast<std::size_t>(selected)].entry : -1;
  if (!ClickBrowserColumn(list_, column)) return;
  RefreshRows();
  lvFile->header()->setSortIndicatorShown(true);
  lvFile->header()->setSortIndicator(column, list_.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
  ReselectEntry(entry);
}

void TfmInterFace::lvFileSelectionChange() {
  const int row = SelectedRow();
  if (list_.Identifying || row < 0 || !previewEnabled_) return;
  StartPreview(list_.rows[static_cast<std::size_t>(row)].entry);
}

void TfmInterFace::RestartPreviewOfSelection() {
  const int row = SelectedRow();
  if (row < 0 || !previewEnabled_ || list_.Identifying) return;
  previewEntry_ = -1;
  StartPreview(list_.rows[static_cast<std::size_t>(row)].entry);
}
