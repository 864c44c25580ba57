#pragma once
// The browser list as a Qt table model over the portable rows: eleven
// columns of text, one row per BrowserList row in display order.
#include <QAbstractTableModel>

#include "library/browser_list.h"

class BrowserListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  BrowserListModel(const BrowserList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows were replaced or reordered.
  void Reset();
  // One row's texts changed (identification).
  void RowChanged(int row);

 private:
  const BrowserList& list_;
};
