#pragma once
// "QARNEL", the ROM browser: the list of every game image under the ROM
// directories with its database information, a live preview of the
// selected game, and the doors to the play window, the music player and
// the settings windows. It owns the configuration and the browser list.
#include <QImage>
#include <QMainWindow>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/whole_file.h"
#include "config/config_settings.h"
#include "config/program_paths.h"
#include "library/browser_list.h"
#include "session/game_session.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;
class QTreeView;
class QtDisplay;
class TfmBar;
class BrowserListModel;

class TfmInterFace : public QMainWindow {
  Q_OBJECT

 public:
  // Start-up: reads the configuration, the disk BIOS and the user
  // palettes, the database, and the list from the cache or a new search.
  explicit TfmInterFace(const ProgramPaths& paths, QWidget* parent = nullptr);
  // Runs FormClose if the window was never closed.
  ~TfmInterFace() override;

  // For automated desktop tests: a file rewritten whenever the list is
  // complete or the window shows, one line per row: the row's centre in
  // screen coordinates and its file name ("x y name").
  void SetDebugRowsFile(const std::string& path) { debugRowsFile_ = path; }

  // The application's one barcode dialog, handed on to each play window.
  void SetBarcodeWindow(TfmBar* window) { barcodeWindow_ = window; }

  // Starts a new search on a thread of its own: the rows empty at once and
  // fill when it ends (FinishScan), identification following in idle time.
  void RescanDirectories();
  // The rows from "Game.LST"; the result tells whether it was there and read.
  FileStatus LoadListFromCache();
  // Window thread: takes the files the search of that generation found.
  Q_INVOKABLE void FinishScan(int generation);
  bool Scanning() const { return scanning_; }
  // One idle step of the identification; stops the idle handler at the end.
  void IdentifyNext();
  void StartPreview(std::int32_t entry);
  void StopPreview();
  // Starts the game or music file in its window and hides the browser. A
  // file that cannot start shows why in an "Error" box. Refused while a
  // game starts or runs: one game at a time.
  void RunGame(const std::string& path);
  // Whether a play window or music player opened by RunGame is still open.
  bool GameWindowOpen() const { return gameWindowOpen_; }
  // Writes the settings file now (after a settings window's OK), with the
  // list layout, the window's place and the user palettes as they are.
  void WriteSettings();
  // Program exit: stops the preview, writes or deletes "Game.LST", writes
  // the configuration and the user palettes. Runs once.
  void FormClose();

  // Handlers, public so tests drive them as a click would.
  void lvFileColumnClick(int column);
  void lvFileSelectionChange();
  void lvFileDblClick();
  void bPreviewClick();
  void bInfoClick();
  void bFontClick();
  void miOpenDialogClick();
  void miDirectoriesClick();
  void miInputClick();
  void miEmulatorClick();
  void miAboutClick();
  void miExitClick();

  // Row of the list selection, or -1.
  int SelectedRow() const;
  void SelectRow(int row);

  const BrowserList& list() const { return list_; }
  ProgramConfig& config() { return config_; }
  const ProgramPaths& paths() const { return paths_; }
  bool PreviewRunning() const { return previewRunning_; }
  std::int32_t PreviewEntry() const { return previewEntry_; }
  bool PreviewEnabled() const { return previewEnabled_; }
  bool IdleHandlerInstalled() const;
  // Counts how often a preview session was started, for checking restarts.
  int PreviewStarts() const { return previewStarts_; }
  // The last frame the preview presented (null before any).
  QImage PreviewImage() const;
  // The status bar text ("Identifying n / N" during identification).
  QString StatusText() const;

  // Answers "Open Dialog" instead of the file dialog when set (tests):
  // given the start directory, the chosen file or "" for Cancel.
  std::function<std::string(const std::string&)> openFileAnswer;

  QTreeView* lvFile = nullptr;
  QWidget* pPreview = nullptr;
  QLabel* iMark = nullptr;
  QPushButton* bRefresh = nullptr;
  QPushButton* bRun = nullptr;
  QPushButton* bInfo = nullptr;
  QPushButton* bPreview = nullptr;
  QPushButton* bFont = nullptr;

 signals:
  // A play window or music player was opened for a file.
  void gameStarted(const QString& path, int romType);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenusAndToolBar();
  QWidget* BuildCentralArea();
  void ApplyListLayout();
  void StoreListLayout();
  void InstallIdleHandler(bool on);
  void ShowIdentifyProgress();
  void ShowListReady();
  void WriteDebugRows() const;
  void RefreshRows();
  void RunSelected();
  // After the list's rows change order, the selection follows its entry.
  void ReselectEntry(std::int32_t entry);
  // A restart that the new settings or a re-shown window asks for.
  void RestartPreviewOfSelection();
  void ShowBrowserAgain();
  void GameWindowClosed();
  // The settings the window holds outside config_ (preview switch, list
  // layout, its place, the user palettes), copied in before a write.
  void CollectSettings();
  void ApplyWindowPlace();
  void StoreWindowPlace();
  // Stops a search still running and waits for its thread.
  void CancelScan();

  ProgramPaths paths_;
  ProgramConfig config_;
  BrowserList list_;
  BrowserListModel* model_ = nullptr;
  QTimer* idleTimer_ = nullptr;
  TfmBar* barcodeWindow_ = nullptr;

  GameSession previewSession_;
  std::unique_ptr<QtDisplay> previewDisplay_;
  bool previewRunning_ = false;
  std::int32_t previewEntry_ = -1;
  bool previewEnabled_ = false;
  int previewStarts_ = 0;
  bool closed_ = false;
  bool launching_ = false;       // RunGame is under way
  bool gameWindowOpen_ = false;  // its window has not closed yet
  // Told by the game window while it closes: a reason to show, a dropped file to run next.
  std::string failedPath_, failedReason_, droppedPath_;
  std::string debugRowsFile_;

  // The search thread hands its files over through scanned_, which only it
  // touches until the window thread has joined it.
  std::thread scanThread_;
  std::atomic<bool> scanStop_{false};
  std::vector<GameRecord> scanned_;
  bool scanning_ = false;
  int scanGeneration_ = 0;

  // Files found at start-up that could not be read, said once the window shows.
  QString startProblems_;
};
