/*
 * Builds the browser window and runs its life. The constructor creates the list view, the preview
 * pane, the buttons, the menus and the tool bar. It then loads the configuration, palettes,
 * database and game list, collecting unreadable files into a message for the first showEvent. A
 * zero-interval timer runs IdentifyNext whenever the event queue is empty. FormClose, reached from
 * closeEvent or the destructor and guarded to run once, stops idle work, the search and the
 * preview, then saves the list cache and the settings. Settings held by widgets are copied into
 * config_ by CollectSettings before each write.
 */
#include "ui/windows/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "config/config_file.h"
#include "config/config_keys.h"
#include "gamedb/game_database.h"
#include "platform/qt/display_device.h"
#include "ui/windows/error_box.h"
#include "ui/windows/main_window_font.h"
#include "ui/windows/main_window_mark.h"
#include "ui/windows/main_window_model.h"
#include "ui/windows/main_window_palettes.h"

namespace {

// Size of the preview pane in pixels; the mark label is given the same size so it covers the pane.
constexpr int kPreviewWidth = 256;
constexpr int kPreviewHeight = 240;

}  // namespace

TfmInterFace::TfmInterFace(const ProgramPaths& paths, QWidget* parent)
    : QMainWindow(parent), paths_(paths), config_(DefaultConfig(paths.Directory)) {
  setWindowTitle(QStringLiteral("QARNEL"));
  setCentralWidget(BuildCentralArea());
  BuildMenusAndToolBar();
  statusBar();
  setAcceptDrops(true);  // a game or tune dropped on the window starts it
  idleTimer_ = new QTimer(this);
  idleTimer_->setInterval(0);  // fires whenever the event queue is empty
  connect(idleTimer_, &QTimer::timeout, this, &TfmInterFace::IdentifyNext);
  previewDisplay_ = std::make_unique<QtDisplay>();

  // The user palettes start as the built-in colours, so a missing or short
  // palette file keeps them.
  CopyUserPalettesTo(config_);
  // The order matters here. Palettes are copied into config_ before the load, so values the file
  // lacks keep the built-ins, and are applied back after it. The list layout and window place are
  // applied only once the load has filled them.
  std::vector<std::string> unreadable = LoadConfig(config_, paths_);
  UseUserPalettesOf(config_);
  ApplyListLayout();
  ApplyWindowPlace();
  // The preview starts stopped. The button caption follows the saved switch, and showEvent later
  // asks RestartPreviewOfSelection for the selection.
  previewRunning_ = false;
  previewEnabled_ = config_.Preview;
  bPreview->setText(QString::fromLatin1(PreviewButtonCaption(previewEnabled_)));

  FileStatus database;
  LoadGameDatabase(paths_.GameDbFile, &database);
  // Each unreadable file adds one line in "path: reason" form to the text built below.
  if (database.Unreadable()) unreadable.push_back(paths_.GameDbFile + ": " + database.reason);
  // Without a cache that can be read, a new search lists the games.
  const FileStatus cache = LoadListFromCache();
  if (cache.Unreadable()) unreadable.push_back(paths_.GameLstFile + ": " + cache.reason);
  if (cache.state != FileState::kRead) RescanDirectories();

  // Kept rather than shown now, because the window is not visible yet. showEvent shows it and
  // clears it.
  startProblems_ = UnreadableFilesText(unreadable);
}

// Destroying the window without a close event still saves everything. FormClose's closed_ flag
// stops a second run after closeEvent.
TfmInterFace::~TfmInterFace() { FormClose(); }

QWidget* TfmInterFace::BuildCentralArea() {
  auto* central = new QWidget(this);
  lvFile = new QTreeView(central);
  lvFile->setObjectName(QStringLiteral("lvFile"));
  lvFile->setRootIsDecorated(false);
  lvFile->setItemsExpandable(false);
  lvFile->setUniformRowHeights(true);
  lvFile->setAllColumnsShowFocus(true);
  lvFile->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvFile->setSelectionMode(QAbstractItemView::SingleSelection);
  lvFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvFile->setSortingEnabled(false);  // the rows are sorted by the browser's own comparison
  // The model is handed list_, the window's own member, and parented to the window, so both share
  // the window's lifetime.
  model_ = new BrowserListModel(list_, this);
  lvFile->setModel(model_);
  lvFile->header()->setSectionsClickable(true);
  lvFile->header()->setSectionsMovable(false);
  lvFile->header()->setStretchLastSection(false);
  connect(lvFile->header(), &QHeaderView::sectionClicked, this, &TfmInterFace::lvFileColumnClick);
  // A mouse press moves the current row before the selection: follow the selection.
  connect(lvFile->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TfmInterFace::lvFileSelectionChange);
  // A double-click reports the row both as double-clicked and as activated
  // (and Enter as activated): one connection, so one double-click runs
  // the game once.
  connect(lvFile, &QTreeView::activated, this, &TfmInterFace::lvFileDblClick);

  pPreview = new QWidget(central);
  pPreview->setObjectName(QStringLiteral("pPreview"));
  pPreview->setToolTip(QStringLiteral("Preview"));
  // A fixed size, a black palette and autofill paint the pane black. iMark then covers it with a
  // mark pixmap drawn at exactly the pane's size.
  pPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
  pPreview->setAutoFillBackground(true);
  QPalette black = pPreview->palette();
  black.setColor(QPalette::Window, Qt::black);
  pPreview->setPalette(black);
  iMark = new QLabel(pPreview);
  iMark->setObjectName(QStringLiteral("iMark"));
  iMark->setGeometry(0, 0, kPreviewWidth, kPreviewHeight);
  iMark->setPixmap(DrawBrowserMark(kPreviewWidth, kPreviewHeight));

  bRefresh = new QPushButton(QStringLiteral("Refresh Search"), central);
  bRun = new QPushButton(QStringLiteral("Run Selected ROM"), central);
  bInfo = new QPushButton(QStringLiteral("Show Selected ROM Informations"), central);
  bPreview = new QPushButton(QStringLiteral("Stop Preview"), central);
  bFont = new QPushButton(QStringLiteral("Change File List Font"), central);
  connect(bRefresh, &QPushButton::clicked, this, &TfmInterFace::RescanDirectories);
  connect(bRun, &QPushButton::clicked, this, &TfmInterFace::RunSelected);
  connect(bInfo, &QPushButton::clicked, this, &TfmInterFace::bInfoClick);
  connect(bPreview, &QPushButton::clicked, this, &TfmInterFace::bPreviewClick);
  connect(bFont, &QPushButton::clicked, this, &TfmInterFace::bFontClick);

  auto* side = new QVBoxLayout;
  side->addWidget(pPreview);
  for (QPushButton* button : {bRefresh, bRun, bInfo, bPreview, bFont}) side->addWidget(button);
  side->addStretch(1);
  auto* layout = new QHBoxLayout(central);
  layout->addWidget(lvFile, 1);
  layout->addLayout(side);
  return central;
}

void TfmInterFace::BuildMenusAndToolBar() {
  struct Command {
    const char* caption;
    const char* hint;
    void (TfmInterFace::*handler)();
  };
  // Each command gets a menu item. A command with a hint also gets a tool-bar button whose caption
  // drops the '&' shortcut markers, e.g. "E&xit" becomes "Exit". Both actions call the same
  // handler.
  const auto addAction = [this](QMenu* menu, QToolBar* bar, const Command& command) {
    QAction* action = menu->addAction(QString::fromLatin1(command.caption));
    connect(action, &QAction::triggered, this, command.handler);
    if (command.hint != nullptr) {
      QAction* tool = bar->addAction(QString(QString::fromLatin1(command.caption)).remove(QLatin1Char('&')));
      tool->setToolTip(QString::fromLatin1(command.hint));
      tool->setStatusTip(QString::fromLatin1(command.hint));
      connect(tool, &QAction::triggered, this, command.handler);
    }
    return action;
  };
  QToolBar* bar = addToolBar(QStringLiteral("Tools"));
  bar->setMovable(false);

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  addAction(file, bar, {"Open &Dialog", "Open Dialog", &TfmInterFace::miOpenDialogClick});
  file->addSeparator();
  bar->addSeparator();
  addAction(file, bar, {"E&xit", "Exit This Program", &TfmInterFace::miExitClick});
  bar->addSeparator();

  QMenu* configMenu = menuBar()->addMenu(QStringLiteral("&Config"));
  addAction(configMenu, bar, {"&Directories", "Setup Directories", &TfmInterFace::miDirectoriesClick});
  addAction(configMenu, bar, {"&Input", "Setup Input", &TfmInterFace::miInputClick});
  addAction(configMenu, bar, {"&Emulator", "Setup Emulator", &TfmInterFace::miEmulatorClick});
  bar->addSeparator();

  // About is an action directly on the menu bar, not a menu, so it and its tool button are wired
  // by hand rather than through addAction.
  QAction* about = menuBar()->addAction(QStringLiteral("&About"));
  connect(about, &QAction::triggered, this, &TfmInterFace::miAboutClick);
  QAction* aboutTool = bar->addAction(QStringLiteral("About"));
  aboutTool->setToolTip(QStringLiteral("About This Program"));
  aboutTool->setStatusTip(QStringLiteral("About This Program"));
  connect(aboutTool, &QAction::triggered, this, &TfmInterFace::miAboutClick);
}

// Column widths and the font come from the saved layout. The text colour is set only when
// ListFontColourOf yields one; otherwise the view's palette keeps its default.
void TfmInterFace::ApplyListLayout() {
  const FileListLayout& layout = config_.FileList;
  for (int column = 0; column < kFileListColumnCount; ++column) {
    lvFile->setColumnWidth(column, layout.ColumnWidths[static_cast<std::size_t>(column)]);
  }
  lvFile->setFont(ListFontOf(layout));
  if (const auto colour = ListFontColourOf(layout)) {
    QPalette palette = lvFile->palette();
    palette.setColor(QPalette::Text, *colour);
    lvFile->setPalette(palette);
  }
}

// The reverse of ApplyListLayout: reads the current column widths and font back into
// config_.FileList.
void TfmInterFace::StoreListLayout() {
  FileListLayout& layout = config_.FileList;
  for (int column = 0; column < kFileListColumnCount; ++column) {
    layout.ColumnWidths[static_cast<std::size_t>(column)] = lvFile->columnWidth(column);
  }
  StoreListFont(lvFile->font(), layout);
}

void TfmInterFace::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Shown after the base show so the box has a visible parent, and cleared so a later show does
  // not repeat it.
  if (!startProblems_.isEmpty()) {
    ShowErrorBox(this, startProblems_);
    startProblems_.clear();
  }
  if (!list_.Identifying) QTimer::singleShot(0, this, [this] { WriteDebugRows(); });  // once laid out
  // Unfinished identification resumes through the idle handler. A complete list instead restarts
  // the preview of the selection.
  if (list_.Identifying) {
    if (!scanning_) InstallIdleHandler(true);  // else the search's end starts it
  } else {
    RestartPreviewOfSelection();
  }
}

void TfmInterFace::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TfmInterFace::FormClose() {
  if (closed_) return;
  closed_ = true;
  // Idle identification, the search thread and the preview are stopped first, so none of them is
  // running while the list and the settings are written.
  InstallIdleHandler(false);
  CancelScan();
  StopPreview();
  QString failures;
  // Failures are gathered into one text, one line each. The trim below drops the final newline.
  if (const FileResult cache = CloseBrowserList(list_, paths_.GameLstFile); !cache) {
    failures += QStringLiteral("The game list could not be saved to %1: %2\n")
                    .arg(QString::fromStdString(paths_.GameLstFile), QString::fromStdString(cache.reason));
  }
  CollectSettings();
  if (const FileResult settings = SaveConfig(config_, paths_); !settings) {
    failures += QStringLiteral("The settings could not be saved (%1)\n").arg(QString::fromStdString(settings.reason));
  }
  // The window is going: the box stands on its own and keeps the program
  // open until it is read.
  if (!failures.isEmpty()) ShowErrorBox(nullptr, failures.trimmed());
}

// Calls WriteConfig, not SaveConfig, and parents any error box to this window, since the window
// stays open.
void TfmInterFace::WriteSettings() {
  CollectSettings();
  if (const FileResult settings = WriteConfig(config_, paths_); !settings) {
    ShowErrorBox(this, QStringLiteral("The settings could not be saved (%1)").arg(QString::fromStdString(settings.reason)));
  }
}

void TfmInterFace::CollectSettings() {
  config_.Preview = previewEnabled_;
  StoreListLayout();
  StoreWindowPlace();
  CopyUserPalettesTo(config_);
}

void TfmInterFace::ApplyWindowPlace() {
  const MainWindowPlace& place = config_.MainWindow;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, a 1040x600 desktop is assumed.
  const QRect desktop = screen != nullptr ? screen->availableVirtualGeometry() : QRect(0, 0, 1040, 600);
  // The size is clamped to at least 320x240 and at most the desktop. For example, a saved 5000x100
  // on a 1920x1040 desktop becomes 1920x240. The std::max keeps the upper bound at or above the
  // lower one, as std::clamp requires, when the desktop is smaller than 320x240.
  resize(std::clamp(place.Width, 320, std::max(320, desktop.width())),
         std::clamp(place.Height, 240, std::max(240, desktop.height())));
  // A place off every screen (a monitor since unplugged) is left to the desktop.
  const QRect placed(place.Left, place.Top, width(), height());
  // A Left or Top of -1 means no saved position, and the desktop places the window.
  if (place.Left != -1 && place.Top != -1 && desktop.intersects(placed)) move(place.Left, place.Top);
  // Maximizing comes after the normal size and place are set, so those stay the geometry the
  // window restores to.
  if (place.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TfmInterFace::StoreWindowPlace() {
  MainWindowPlace& place = config_.MainWindow;
  // The maximized flag is always stored. Position and size are read only from a visible window
  // that is not maximized.
  place.Maximized = isMaximized();
  if (place.Maximized || !isVisible()) return;  // the size to come back to stays
  place.Left = pos().x();
  place.Top = pos().y();
  place.Width = width();
  place.Height = height();
}

// Goes through closeEvent, so exiting from the menu also runs FormClose.
void TfmInterFace::miExitClick() { close(); }

// Raising and activating bring the browser back to the front after it was hidden for a game.
void TfmInterFace::ShowBrowserAgain() {
  show();
  raise();
  activateWindow();
}
