#pragma once
// "Set Directory": the ROM directories (a list that never holds a
// directory together with one inside it) and the save, real-time save,
// cheat and screenshot directories, picked from a directory tree or typed.
// On OK the typed folders end with "/" and exist (created when missing),
// or the window stays open and says why one cannot be used.
#include <QDialog>
#include <string>
#include <vector>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QTreeWidget;

class TfmDir : public QDialog {
  Q_OBJECT

 public:
  // The tree starts at programDirectory.
  explicit TfmDir(const std::string& programDirectory, QWidget* parent = nullptr);

  // Before showing: "RomDir" (joined by "%") and the four directories.
  void SetDirectories(const std::string& romDir, const std::string& save, const std::string& rts,
                      const std::string& cheat, const std::string& pic);

  // Read back when the window closed (OK or Cancel).
  const std::string& RomDir() const { return romDir_; }
  const std::string& SaveDir() const { return dirs_[0]; }
  const std::string& RtsDir() const { return dirs_[1]; }
  const std::string& CheatDir() const { return dirs_[2]; }
  const std::string& PicDir() const { return dirs_[3]; }

  // The tree's selected directory, ending with "/" ("" when none).
  std::string TreeDirectory() const;
  void SetTreeDirectory(const std::string& directory);
  std::vector<std::string> RomRows() const;

  void bAddClick();
  void bRemoveClick();
  // "Refresh >>" beside edit 0-3 (save, real-time save, cheat, screenshots).
  void bRefreshClick(int edit);

  QTreeView* dtvDir = nullptr;
  QTreeWidget* lvROM = nullptr;
  QLineEdit* edDirs[4] = {};
  QLabel* lError = nullptr;  // why OK did not close the window
  QPushButton* bOK = nullptr;
  QPushButton* bCancel = nullptr;

 public slots:
  void done(int result) override;

 private:
  void SetRomRows(const std::vector<std::string>& rows);
  // OK: each typed directory gets its trailing "/" and is created when
  // missing; false (with lError showing why) when one cannot be used.
  bool PrepareTypedDirectories();

  QFileSystemModel* tree_ = nullptr;
  std::string romDir_;
  std::string dirs_[4];
};
