#ifdef QARNEL_HAVE_GUI
#include "ui/windows/play_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "core/console_memory.h"
#include "input/barcode.h"
#include "input/cheat_list.h"
#include "input/keyboard_state.h"
#include "platform/sdl/sdl_sound_device.h"
#include "session/emulation_thread.h"
#include "session/game_image.h"
#include "session/session_commands.h"
#include "session/sound_stream.h"
#include "support/ines_image.h"
#include "support/qt_app.h"
#include "ui/windows/barcode_window.h"
#include "ui/windows/cheat_window.h"
#include "ui/windows/info_window.h"

namespace {

constexpr std::uint8_t kBackdropColour = 0x21;  // light blue
constexpr std::uint8_t kBatteryByte = 0x5A;

// NROM with battery RAM: writes a byte to 0x6000, sets the backdrop colour
// (rendering stays off, so the whole picture shows it) and loops.
std::vector<std::uint8_t> BackdropGame() {
  std::vector<std::uint8_t> image = MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 1, .flags6 = 0x02});
  const std::uint8_t program[] = {
      0xA9, kBatteryByte, 0x8D, 0x00, 0x60,  // LDA #$5A; STA $6000
      0xA9, 0x3F, 0x8D, 0x06, 0x20,          // LDA #$3F; STA $2006
      0xA9, 0x00, 0x8D, 0x06, 0x20,          // LDA #$00; STA $2006
      0xA9, kBackdropColour, 0x8D, 0x07, 0x20,  // LDA #$21; STA $2007
      0x4C, 0x14, 0x80,                      // JMP $8014 (itself)
  };
  std::copy(std::begin(program), std::end(program), image.begin() + kInesHeaderSize);
  return image;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ShowsColour(const QImage& image) {
  if (image.isNull()) return false;
  const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
  return qBlue(centre) > 0x80 && centre != qRgb(0, 0, 0);
}

class PlayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gamePath = dir.Write("backdrop.nes", BackdropGame());
    BarcodeStreamLength = 0;
  }
  void TearDown() override {
    if (play) play->close();
    ProcessEventsUntil([this] { return play.isNull(); });
    BarcodeStreamLength = 0;
  }

  void Open(const std::string& path, bool fullScreen = false, int zoom = 1, bool sound = false) {
    play = new TfmPlay;
    const std::string d = dir.path().string() + "/";
    play->SetGamePath(path);
    play->SetDirectories(d, d, d, d, d, d);
    play->SetWindowDisplaySettings(zoom, {1, false, kScanlineNone});
    play->SetFullScreenDisplaySettings({16, 1, false, false, kScanlineNone});
    play->SetFullScreen(fullScreen);
    play->SetWindowFrameSkip({1, 1});
    play->SetFullScreenFrameSkip({1, 1});
    play->SetSound(sound ? GameSoundSpec{true, 44100, 735} : GameSoundSpec{}, 0, 1);
    play->SetJoystick(false);
    play->SetCheatEnabled(true);
    play->SetBarcodeWindow(&bar);
    QObject::connect(play, &TfmPlay::closed, [this] { ++closedSignals; });
    QObject::connect(play, &TfmPlay::loadFailed, [this](const QString&, const QString& why) { failures.push_back(why); });
    QObject::connect(play, &QWidget::windowTitleChanged, [this](const QString& title) { titles.push_back(title); });
    play->show();
  }
  bool WaitForPicture() {
    return ProcessEventsUntil([this] { return play && ShowsColour(play->display().PresentedImage()); });
  }
  // What the emulation thread does for a window command, from a thread of its own.
  static void Post(std::uint32_t command) {
    std::thread poster([command] { InstalledActions.postToWindow(command); });
    poster.join();
  }
  bool Closed() {
    return ProcessEventsUntil([this] { return play.isNull(); });
  }

  QApplication& app = TestApplication();  // before any widget member
  TempDir dir;
  std::string gamePath;
  TfmBar bar;
  QPointer<TfmPlay> play;
  int closedSignals = 0;
  QStringList titles;
  QStringList failures;
};

TEST_F(PlayWindowTest, RunsTheGameUnderItsCaptionAndEscapeEndsIt) {
  Open(gamePath);
  EXPECT_EQ(play->windowTitle(), QString::fromStdString("QARNEL Running " + gamePath));
  EXPECT_TRUE(play->session().ThreadRunning);
  EXPECT_EQ(play->size(), QSize(256, 240));
  ASSERT_TRUE(WaitForPicture());
  // Keys reach the keyboard state the controllers are sampled from.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(play, &press);
  EXPECT_TRUE(ReadKeyboardState()[0x41] & kKeyDownBit);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(play, &release);
  EXPECT_FALSE(ReadKeyboardState()[0x41] & kKeyDownBit);

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(play, &escape);
  ASSERT_TRUE(Closed());
  EXPECT_EQ(closedSignals, 1);
  EXPECT_EQ(CpuMemory, nullptr);  // the game is freed
  EXPECT_EQ(InstalledActions.postToWindow, nullptr);
  // The battery RAM the game wrote was saved on the way out.
  const std::vector<std::uint8_t> save = ReadFile(dir.path() / "backdrop.sav");
  ASSERT_EQ(save.size(), 8192u);
  EXPECT_EQ(save[0], kBatteryByte);
}

TEST_F(PlayWindowTest, WithSoundTheStreamRunsWithTheGameAndStopsWithIt) {
  Open(gamePath, false, 1, true);
  if (!play->soundOn()) GTEST_SKIP() << "no sound device here (the tests run with SDL_AUDIODRIVER=dummy)";
  EXPECT_TRUE(StreamThreadRunning());
  ASSERT_TRUE(WaitForPicture());  // the game waits for the stream, then runs
  play->close();
  ASSERT_TRUE(Closed());
  EXPECT_FALSE(StreamThreadRunning());
  EXPECT_FALSE(SoundOpen());
}

TEST_F(PlayWindowTest, FailedLoadClosesAtOnceWithoutARunningCaption) {
  for (const std::string& path : {(dir.path() / "missing.nes").string(), dir.Write("bad.nes", {'N', 'O', 'P', 'E'})}) {
    SCOPED_TRACE(path);
    closedSignals = 0;
    titles.clear();
    failures.clear();
    Open(path);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(closedSignals, 1);
    ASSERT_EQ(failures.size(), 1) << "the opener is told why";
    EXPECT_FALSE(failures[0].isEmpty());
    for (const QString& title : titles) EXPECT_FALSE(title.contains("Running")) << title.toStdString();
    EXPECT_EQ(CpuMemory, nullptr);
  }
}

TEST_F(PlayWindowTest, AResizedWindowScalesThePictureWithItsAspectKept) {
  Open(gamePath);
  ASSERT_TRUE(WaitForPicture());
  play->resize(3 * 256, 240);  // three pictures wide: black bars left and right
  ASSERT_TRUE(ProcessEventsUntil([this] { return play->pnPlay->width() == 3 * 256; }));
  const QImage shown = play->pnPlay->grab().toImage();
  EXPECT_EQ(shown.pixel(40, 120), qRgb(0, 0, 0));
  EXPECT_EQ(shown.pixel(shown.width() - 40, 120), qRgb(0, 0, 0));
  EXPECT_TRUE(ShowsColour(shown));
}

TEST_F(PlayWindowTest, AFileDroppedOnTheWindowIsHandedToItsOpener) {
  Open(gamePath);
  QString dropped;
  QObject::connect(play, &TfmPlay::fileDropped, [&](const QString& file) { dropped = file; });
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/games/other.nes"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(play, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(play, &drop);
  EXPECT_EQ(dropped, QStringLiteral("/games/other.nes"));
  EXPECT_TRUE(Closed()) << "the game stops so the opener can start the dropped file";
}

TEST_F(PlayWindowTest, FullScreenSwitchAndBackRestoresTheZoomedClientArea) {
  Open(gamePath, false, 2);
  EXPECT_EQ(play->size(), QSize(512, 480));
  ASSERT_TRUE(WaitForPicture());
  SetKeyState(0x41, true);

  Post(kCommandFullscreen);
  ASSERT_TRUE(ProcessEventsUntil([this] { return play->fullScreen(); }));
  EXPECT_TRUE(play->isFullScreen());
  EXPECT_TRUE(play->display().fullScreen());
  EXPECT_FALSE(play->pnPlay->isVisible());
  EXPECT_EQ(play->cursor().shape(), Qt::BlankCursor);
  EXPECT_FALSE(ReadKeyboardState()[0x41] & kKeyDownBit);  // released by the switch
  ASSERT_TRUE(WaitForPicture());  // the game runs on

  Post(kCommandFullscreen);
  ASSERT_TRUE(ProcessEventsUntil([this] { return !play->fullScreen(); }));
  EXPECT_FALSE(play->isFullScreen());
  EXPECT_FALSE(play->display().fullScreen());
  EXPECT_TRUE(play->pnPlay->isVisible());
  EXPECT_EQ(play->size(), QSize(512, 480));
  EXPECT_NE(play->cursor().shape(), Qt::BlankCursor);
  EXPECT_TRUE(WaitForPicture());
}

TEST_F(PlayWindowTest, InformationDialogFromFullScreenPausesAndReturnsToFullScreen) {
  Open(gamePath, true);
  ASSERT_TRUE(play->isFullScreen());
  ASSERT_TRUE(WaitForPicture());
  bool seen = false;
  WhenModalOpens<TfmInfo>([&](TfmInfo& info) {
    seen = true;
    EXPECT_FALSE(play->fullScreen());  // dialogs open over a window
    EXPECT_TRUE(play->session().PauseAcknowledged);
    EXPECT_EQ(info.valueFor("Filename:"), QString::fromStdString(gamePath));
    EXPECT_EQ(info.valueFor("Mapper:"), "0");
    EXPECT_EQ(info.valueFor("Having Save SRAM:"), "1");
    EXPECT_EQ(info.valueFor("ROM Type (1:ROM, 2:FDS):"), "1");
    // Escape belongs to the dialog: it closes the dialog, not the game.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&info, &escape);
  });
  Post(kCommandRomInformation);
  ASSERT_TRUE(ProcessEventsUntil([&] { return seen && !play->dialogOpen(); }));
  EXPECT_TRUE(play->fullScreen());
  EXPECT_TRUE(play->isFullScreen());
  ASSERT_TRUE(play);
  EXPECT_TRUE(play->session().ThreadRunning);
  EXPECT_TRUE(ProcessEventsUntil([this] { return !play->session().PauseAcknowledged; }));
  EXPECT_EQ(closedSignals, 0);
}

TEST_F(PlayWindowTest, CheatEditTwiceOpensOneEditorAndAnEmptiedListDeletesTheFile) {
  // One lock in the game's cheat file: 0x0010 = 0x63.
  const std::filesystem::path cheatFile = dir.path() / "backdrop.cht";
  dir.Write("backdrop.cht", {1, 0, 0, 0, 0x10, 0x00, 0x63});
  Open(gamePath);
  ASSERT_EQ(CheatLocks(), (std::vector<CheatRow>{{0x0010, 0x63}}));
  ASSERT_TRUE(WaitForPicture());
  int editorsSeen = 0;
  WhenModalOpens<TfmCheat>([&](TfmCheat&) {
    EXPECT_TRUE(play->session().PauseAcknowledged);
    EXPECT_EQ(CpuMemory[0x10], 0x63);  // the lock is applied while cheats are on
    EXPECT_TRUE(DeleteCheatLock(0x0010));
    // The second command was queued behind the first: give it time to
    // arrive, then count (and close) every editor that is open.
    QTimer::singleShot(100, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* editor = qobject_cast<TfmCheat*>(widget);
        if (editor == nullptr || !editor->isVisible()) continue;
        ++editorsSeen;
        editor->reject();
      }
    });
  });
  Post(kCommandCheatEdit);
  Post(kCommandCheatEdit);
  ASSERT_TRUE(ProcessEventsUntil([&] { return editorsSeen > 0 && !play->dialogOpen(); }));
  ProcessEventsUntil([] { return false; }, 100);  // nothing more opens
  EXPECT_EQ(editorsSeen, 1);
  EXPECT_FALSE(play->dialogOpen());

  ASSERT_TRUE(std::filesystem::exists(cheatFile));
  play->close();
  ASSERT_TRUE(Closed());
  EXPECT_FALSE(std::filesystem::exists(cheatFile));
}

// A battery save and a cheat list that cannot be read are left as they
// are; closing says in a box what could not be saved.
TEST_F(PlayWindowTest, UnreadableSaveAndCheatFilesAreKeptAndTheCloseSaysSo) {
  const std::string save = (dir.path() / "backdrop.sav").string();
  const std::string cheats = (dir.path() / "backdrop.cht").string();
  for (const std::string& fifo : {save, cheats}) ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0) << fifo;
  Open(gamePath);
  ASSERT_TRUE(WaitForPicture());  // the game runs all the same
  PauseEmulation(play->session());  // the cheat list is the emulation thread's while it runs
  AddCheatLock(0x0020, 1);
  ResumeEmulation();
  play->close();
  ASSERT_TRUE(Closed());
  ASSERT_EQ(VisibleMessageBoxes().size(), 1u);
  QMessageBox* box = VisibleMessageBoxes()[0];
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Error"));
  EXPECT_TRUE(box->text().contains(QStringLiteral("The game's save could not be written")));
  EXPECT_TRUE(box->text().contains(QStringLiteral("The cheat list could not be written")));
  box->close();
  for (const std::string& fifo : {save, cheats}) EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << fifo;
}

TEST_F(PlayWindowTest, BarcodeDialogFillsTheStreamWhileTheGameWaits) {
  Open(gamePath);
  ASSERT_TRUE(WaitForPicture());
  bool paused = false;
  WhenModalOpens<TfmBar>([&](TfmBar& dialog) {
    paused = play->session().PauseAcknowledged;
    dialog.meBar->clear();
    dialog.meBar->insert("03600029145");
    dialog.rbDigits11->setChecked(true);
    dialog.bOK->click();
  });
  Post(kCommandBarcode);
  ASSERT_TRUE(ProcessEventsUntil([&] { return bar.codeEntered() && !play->dialogOpen(); }));
  EXPECT_TRUE(paused);
  EXPECT_EQ(BarcodeStreamLength, 27000u);
  EXPECT_TRUE(ProcessEventsUntil([this] { return !play->session().PauseAcknowledged; }));
}

TEST_F(PlayWindowTest, CloseRequestDuringADialogWaitsForTheDialog) {
  Open(gamePath);
  bool stillOpen = false;
  WhenModalOpens<TfmInfo>([&](TfmInfo& info) {
    play->close();
    QCoreApplication::processEvents();
    stillOpen = !play.isNull() && play->session().ThreadRunning;
    info.accept();
  });
  Post(kCommandRomInformation);
  ASSERT_TRUE(Closed());
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(closedSignals, 1);
  EXPECT_EQ(CpuMemory, nullptr);
}

}  // namespace
#endif
