#ifdef QARNEL_HAVE_GUI
#include "ui/windows/main_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <climits>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>

#include "config/config_file.h"
#include "config/config_keys.h"
#include "library/rom_list_cache.h"
#include "session/game_image.h"
#include "support/ines_image.h"
#include "support/qt_app.h"
#include "ui/windows/main_window_font.h"
#include "ui/windows/play_window.h"

namespace {

constexpr std::uint8_t kBackdropColour = 0x21;  // light blue

// NROM that sets the backdrop colour with rendering off and loops, so the
// whole picture shows it.
std::vector<std::uint8_t> BackdropGame() {
  std::vector<std::uint8_t> image = MakeInesImage({});
  const std::uint8_t program[] = {
      0xA9, 0x3F, 0x8D, 0x06, 0x20,             // LDA #$3F; STA $2006
      0xA9, 0x00, 0x8D, 0x06, 0x20,             // LDA #$00; STA $2006
      0xA9, kBackdropColour, 0x8D, 0x07, 0x20,  // LDA #$21; STA $2007
      0x4C, 0x0F, 0x80,                         // JMP $800F (itself)
  };
  std::copy(std::begin(program), std::end(program), image.begin() + kInesHeaderSize);
  return image;
}

bool ProcessEventsUntil(const std::function<bool()>& done, int milliseconds = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    root_ = dir_.path().string() + "/";
    paths_ = ProgramPathsIn(root_, "qarnel");  // the default ROM directory is the program directory
    dir_.Write("b.nes", BackdropGame());
    std::filesystem::create_directories(dir_.path() / "sub");
    dir_.Write("sub/a.nes", BackdropGame());
    dir_.Write("c.nes", {'x'});  // unreadable as a game
  }
  void TearDown() override { RomList.clear(); }

  std::unique_ptr<TfmInterFace> Open() {
    auto window = std::make_unique<TfmInterFace>(paths_);
    window->show();
    return window;
  }
  // Delivers the search's end and nothing else (no idle-time identification).
  static bool FinishSearch(TfmInterFace& window) {
    QElapsedTimer timer;
    timer.start();
    while (window.Scanning() && timer.elapsed() < 5000) {
      QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
      QThread::msleep(1);
    }
    return !window.Scanning();
  }
  // Opened, with its search (when it starts one) over.
  std::unique_ptr<TfmInterFace> OpenSearched() {
    auto window = Open();
    EXPECT_TRUE(FinishSearch(*window));
    return window;
  }

  static bool Identified(const TfmInterFace& window) { return !window.list().Identifying; }

  TempDir dir_;
  std::string root_;
  ProgramPaths paths_;
};

TEST_F(MainWindowTest, FirstStartSearchesIdentifiesInIdleTimeAndCachesTheList) {
  auto window = Open();
  // The search runs beside the window: it shows at once, its list empty.
  EXPECT_TRUE(window->list().Identifying);
  EXPECT_EQ(window->lvFile->model()->rowCount(), 0);
  EXPECT_EQ(window->StatusText(), QStringLiteral("Searching for game images..."));
  ASSERT_TRUE(FinishSearch(*window));
  EXPECT_TRUE(window->list().Identifying);
  EXPECT_TRUE(window->IdleHandlerInstalled());
  EXPECT_EQ(window->StatusText(), QStringLiteral("Identifying 0 / 3"));
  ASSERT_EQ(window->lvFile->model()->rowCount(), 3);
  EXPECT_EQ(window->lvFile->model()->columnCount(), 11);
  EXPECT_EQ(window->lvFile->model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Price"));
  EXPECT_EQ(window->lvFile->model()->index(0, 0).data().toString(), QStringLiteral("a.nes"));

  ASSERT_TRUE(ProcessEventsUntil([&] { return Identified(*window); }));
  EXPECT_FALSE(window->IdleHandlerInstalled());
  EXPECT_EQ(window->lvFile->model()->index(0, 1).data().toString(), QStringLiteral("0"));
  EXPECT_EQ(window->lvFile->model()->index(0, 6).data().toString(), QStringLiteral("Unknown"));
  EXPECT_EQ(window->lvFile->columnWidth(2), 120);  // widths from the configuration defaults
  window->close();
  ASSERT_TRUE(std::filesystem::exists(paths_.GameLstFile));

  // The next start lists the same rows from the cache without reading any image.
  std::filesystem::remove(dir_.path() / "b.nes");
  auto again = Open();
  EXPECT_FALSE(again->list().Identifying);
  EXPECT_FALSE(again->IdleHandlerInstalled());
  ASSERT_EQ(again->lvFile->model()->rowCount(), 3);
  EXPECT_EQ(again->lvFile->model()->index(1, 0).data().toString(), QStringLiteral("b.nes"));
  EXPECT_EQ(again->lvFile->model()->index(1, 1).data().toString(), QStringLiteral("0"));
}

TEST_F(MainWindowTest, ExitDuringIdentificationDeletesTheCache) {
  dir_.Write("Game.LST", {1, 2, 3});  // a damaged cache: empty list
  auto window = Open();
  EXPECT_EQ(window->lvFile->model()->rowCount(), 0);
  window->RescanDirectories();
  window->lvFileColumnClick(10);  // ignored while identifying
  EXPECT_EQ(window->list().SortColumn, 0);
  window->close();
  EXPECT_FALSE(std::filesystem::exists(paths_.GameLstFile));
  auto again = Open();
  EXPECT_TRUE(again->list().Identifying);  // a new search
}

TEST_F(MainWindowTest, PreviewRunsTheSelectedGameIntoThePanelAndIsNotRestartedForTheSameRow) {
  auto window = Open();
  ASSERT_TRUE(ProcessEventsUntil([&] { return Identified(*window); }));
  if (!window->PreviewEnabled()) window->bPreviewClick();
  window->SelectRow(1);  // b.nes
  ASSERT_TRUE(window->PreviewRunning());
  EXPECT_EQ(window->PreviewStarts(), 1);
  EXPECT_TRUE(window->iMark->isHidden());
  ASSERT_TRUE(ProcessEventsUntil([&] {
    const QImage image = window->PreviewImage();
    return !image.isNull() && qBlue(image.pixel(128, 120)) > 0x80;
  })) << "the backdrop colour reaches the panel";

  window->lvFileSelectionChange();  // the row being previewed again
  EXPECT_EQ(window->PreviewStarts(), 1);
  window->SelectRow(2);  // c.nes cannot be loaded: the mark shows
  EXPECT_FALSE(window->PreviewRunning());
  EXPECT_FALSE(window->iMark->isHidden());
  window->SelectRow(0);
  EXPECT_TRUE(window->PreviewRunning());
  EXPECT_EQ(window->PreviewStarts(), 2);

  window->bPreviewClick();  // preview off
  EXPECT_FALSE(window->PreviewRunning());
  EXPECT_EQ(window->bPreview->text(), QStringLiteral("Start Preview"));
  window->close();
}

bool IsFifo(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// FIFOs named like a game, the database and the list cache hold nothing up:
// the window says what it could not read, searches anew, identifies the
// games and leaves the FIFOs as they are.
TEST_F(MainWindowTest, FifosInPlaceOfFilesHoldNothingUp) {
  for (const std::string& fifo : {root_ + "pipe.nes", paths_.GameDbFile, paths_.GameLstFile}) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0) << fifo;
  }
  auto window = Open();
  ASSERT_TRUE(ProcessEventsUntil([&] { return Identified(*window) && !window->Scanning(); }));
  EXPECT_EQ(window->lvFile->model()->rowCount(), 3);  // a.nes, b.nes, c.nes
  std::vector<QMessageBox*> boxes = VisibleMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->windowTitle(), QStringLiteral("Error"));
  EXPECT_TRUE(boxes[0]->text().contains(QString::fromStdString(paths_.GameDbFile)));
  EXPECT_TRUE(boxes[0]->text().contains(QString::fromStdString(paths_.GameLstFile)));
  boxes[0]->close();

  window->close();  // the list cannot be cached in place of the FIFO: said, and the FIFO stays
  boxes = VisibleMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0]->text().contains(QStringLiteral("The game list could not be saved")));
  boxes[0]->close();
  for (const std::string& fifo : {root_ + "pipe.nes", paths_.GameDbFile, paths_.GameLstFile}) {
    EXPECT_TRUE(IsFifo(fifo)) << fifo;
  }
}

TEST_F(MainWindowTest, OpenDialogRemembersTheDirectoryOfTheChosenFile) {
  std::filesystem::create_directories(dir_.path() / "elsewhere");
  const std::string chosen = dir_.Write("elsewhere/readme.txt", {'h', 'i'});  // not a game: nothing runs
  auto window = OpenSearched();
  std::vector<std::string> starts;
  window->openFileAnswer = [&](const std::string& start) {
    starts.push_back(start);
    return chosen;
  };
  int started = 0;
  QObject::connect(window.get(), &TfmInterFace::gameStarted, [&] { ++started; });
  window->miOpenDialogClick();
  window->miOpenDialogClick();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1], root_ + "elsewhere/");
  EXPECT_EQ(window->config().DialogDir, root_ + "elsewhere/");
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->IdleHandlerInstalled());  // the interrupted search carries on
  window->close();
}

// The top-level windows of a type now open.
template <typename Window>
std::vector<Window*> OpenWindows() {
  std::vector<Window*> found;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<Window*>(widget); window != nullptr && window->isVisible()) found.push_back(window);
  }
  return found;
}

// What a mouse does for a double-click: press, release, double-click, release.
void DoubleClick(QWidget* target, QPoint at) {
  const QPointF local(at);
  const QPointF global(target->mapToGlobal(at));
  for (const QEvent::Type type :
       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, local, global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}

TEST_F(MainWindowTest, ADoubleClickStartsOneGameAndAnotherStartIsRefusedWhileItRuns) {
  auto window = Open();
  ASSERT_TRUE(ProcessEventsUntil([&] { return Identified(*window); }));
  std::vector<QString> started;
  QObject::connect(window.get(), &TfmInterFace::gameStarted, [&](const QString& path) { started.push_back(path); });
  const QModelIndex row = window->lvFile->model()->index(1, 0);  // b.nes
  DoubleClick(window->lvFile->viewport(), window->lvFile->visualRect(row).center());
  QCoreApplication::processEvents();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_TRUE(started[0].endsWith("b.nes"));
  EXPECT_TRUE(window->GameWindowOpen());
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(OpenWindows<TfmPlay>().size(), 1u);

  window->RunGame(root_ + "sub/a.nes");  // Enter, the menu, a queued click: refused
  window->lvFileDblClick();
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(OpenWindows<TfmPlay>().size(), 1u);

  OpenWindows<TfmPlay>()[0]->close();
  ASSERT_TRUE(ProcessEventsUntil([&] { return window->isVisible(); }));
  EXPECT_FALSE(window->GameWindowOpen());
  window->RunGame(root_ + "sub/a.nes");  // the next game starts once the first has ended
  EXPECT_EQ(started.size(), 2u);
  OpenWindows<TfmPlay>()[0]->close();
  ASSERT_TRUE(ProcessEventsUntil([&] { return window->isVisible(); }));
  window->close();
}

TEST_F(MainWindowTest, AFileThatCannotStartSaysWhyInABox) {
  auto window = Open();
  ASSERT_TRUE(ProcessEventsUntil([&] { return Identified(*window); }));
  EXPECT_EQ(window->lvFile->model()->index(2, 1).data().toString(), QStringLiteral("-"));  // c.nes is no game
  int started = 0;
  QObject::connect(window.get(), &TfmInterFace::gameStarted, [&] { ++started; });
  std::filesystem::remove(dir_.path() / "b.nes");  // deleted after the search
  const struct {
    int row;
    const char* file;
    const char* reason;
  } cases[] = {{2, "c.nes", "unknown file format"}, {1, "b.nes", "cannot open"}};
  for (const auto& c : cases) {
    window->SelectRow(c.row);
    window->lvFileDblClick();
    const std::vector<QMessageBox*> boxes = OpenWindows<QMessageBox>();
    ASSERT_EQ(boxes.size(), 1u) << c.file;
    EXPECT_EQ(boxes[0]->windowTitle(), QStringLiteral("Error"));
    EXPECT_EQ(boxes[0]->text(), QStringLiteral("Cannot start %1").arg(c.file));
    EXPECT_TRUE(boxes[0]->informativeText().contains(QString::fromLatin1(c.reason)))
        << boxes[0]->informativeText().toStdString();
    boxes[0]->close();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->GameWindowOpen());
  window->close();
}

TEST_F(MainWindowTest, OkInASettingsWindowWritesTheSettingsAtOnce) {
  auto window = Open();
  ASSERT_FALSE(std::filesystem::exists(paths_.IniFile));
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QRadioButton*>(QStringLiteral("rbPreAuto"))->setChecked(true);
    dialog->accept();
  });
  window->miEmulatorClick();
  ASSERT_TRUE(std::filesystem::exists(paths_.IniFile)) << "written on OK, not at exit";
  ProgramConfig written = DefaultConfig(root_);
  LoadConfig(written, paths_);
  EXPECT_EQ(written.EmulatorSettings[kPreviewFrameSkipMode], 0);
  EXPECT_EQ(written.MainWindow.Width, window->width());
  window->close();
}

TEST_F(MainWindowTest, ANewSearchClearsTheSortArrowAndTheWindowKeepsItsSize) {
  const std::string ini = "[MainWindow]\nWidth=700\nHeight=500\n";
  dir_.Write("qarnel.ini", std::vector<std::uint8_t>(ini.begin(), ini.end()));
  auto window = Open();
  EXPECT_EQ(window->size(), QSize(700, 500));
  ASSERT_TRUE(ProcessEventsUntil([&] { return Identified(*window); }));
  window->lvFileColumnClick(1);
  EXPECT_TRUE(window->lvFile->header()->isSortIndicatorShown());
  window->RescanDirectories();
  EXPECT_FALSE(window->lvFile->header()->isSortIndicatorShown()) << "the rows are by file name again";
  window->close();
}

TEST(MainWindowFontTest, AStoredFontSizeStaysReadable) {
  FileListLayout layout;
  layout.FontName = "Sans";
  const struct {
    std::int32_t size, height;
    int points, pixels;
  } cases[] = {{8, -11, 8, -1}, {5000, -11, 48, -1}, {1, 0, 6, -1}, {0, -2000, -1, 64}, {0, -3, -1, 8},
               {0, INT32_MIN, -1, -1}};
  for (const auto& c : cases) {
    layout.FontSize = c.size;
    layout.FontHeight = c.height;
    const QFont font = ListFontOf(layout);
    if (c.points > 0) EXPECT_EQ(font.pointSize(), c.points) << c.size;
    if (c.pixels > 0) EXPECT_EQ(font.pixelSize(), c.pixels) << c.height;
  }
}

}  // namespace
#endif
