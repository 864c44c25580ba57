#pragma once
// "ROM Information": shows one game record, from the browser's selected
// entry or from the game running in the play window.
#include <QDialog>
#include <QString>
#include <vector>

#include "gamedb/game_record.h"

class QLabel;

class TfmInfo : public QDialog {
  Q_OBJECT

 public:
  explicit TfmInfo(QWidget* parent = nullptr);

  // The record the labels show the next time the window is shown.
  void SetRecord(const GameRecord& record) { record_ = record; }
  const GameRecord& record() const { return record_; }

  // The value shown beside a caption ("Mapper:"); empty for an unknown caption.
  QString valueFor(const QString& caption) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  GameRecord record_;
  std::vector<QLabel*> captions_;
  std::vector<QLabel*> values_;
};

// Database text as it is stored: UTF-8 when it is valid UTF-8, else Big5
// (the database's Chinese rows).
QString RecordText(const std::string& bytes);
