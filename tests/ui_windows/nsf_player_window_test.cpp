#ifdef QARNEL_HAVE_GUI
#include "ui/windows/nsf_player_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <cstring>

#include "core/console_memory.h"
#include "nsf/nsf_player.h"
#include "support/ines_image.h"
#include "support/qt_app.h"

namespace {

// Three songs at $8000: init stores the song number (A) at $0200, play
// counts calls in $0201.
std::vector<std::uint8_t> CounterTune() {
  std::vector<std::uint8_t> file(128, 0);
  const char magic[] = {'N', 'E', 'S', 'M', 0x1A};
  std::memcpy(file.data(), magic, 5);
  file[5] = 1;
  file[6] = 3;  // songs
  file[7] = 2;  // starting song
  file[8] = 0x00, file[9] = 0x80;    // load
  file[10] = 0x00, file[11] = 0x80;  // init
  file[12] = 0x04, file[13] = 0x80;  // play
  std::strcpy(reinterpret_cast<char*>(&file[0x0E]), "Counter");
  std::strcpy(reinterpret_cast<char*>(&file[0x2E]), "Tester");
  std::strcpy(reinterpret_cast<char*>(&file[0x4E]), "2026 nobody");
  const std::uint8_t code[] = {0x8D, 0x00, 0x02, 0x60,   // init: STA $0200; RTS
                               0xEE, 0x01, 0x02, 0x60};  // play: INC $0201; RTS
  file.insert(file.end(), std::begin(code), std::end(code));
  return file;
}

TEST(NsfPlayerWindowTest, PlaysStopsChangesSongsAndClosesOnEscape) {
  TestApplication();
  TempDir dir;
  QPointer<TfmPlayNSF> window = new TfmPlayNSF(dir.Write("tune.nsf", CounterTune()), 22050, 1, 1);
  bool closed = false;
  QObject::connect(window, &TfmPlayNSF::closed, [&] { closed = true; });
  window->show();
  ASSERT_TRUE(window->started()) << window->lState->text().toStdString();
  EXPECT_EQ(window->lName->text(), QStringLiteral("Counter"));
  EXPECT_EQ(window->lArtist->text(), QStringLiteral("Tester"));
  EXPECT_EQ(window->lCopyright->text(), QStringLiteral("2026 nobody"));
  EXPECT_EQ(window->lTotalSongs->text(), QStringLiteral("3"));
  EXPECT_EQ(window->lPlaySong->text(), QStringLiteral("2"));
  EXPECT_EQ(window->lState->text(), QStringLiteral("Playing"));
  EXPECT_EQ(window->tbSelectSong->maximum(), 3);
  EXPECT_EQ(CurrentSong(), 2u);
  EXPECT_EQ(CpuMemory[0x200], 1);  // init ran with A = song - 1

  window->tbSelectSong->setValue(3);
  EXPECT_EQ(window->lPlaySong->text(), QStringLiteral("3"));
  EXPECT_EQ(CurrentSong(), 3u);

  window->bStopClick();
  EXPECT_EQ(window->lState->text(), QStringLiteral("Stopping"));
  EXPECT_FALSE(NsfPlaying());
  window->tbSelectSong->setValue(1);  // while stopped: shown, not started
  EXPECT_EQ(CurrentSong(), 3u);
  window->bPlayClick();
  EXPECT_TRUE(NsfPlaying());
  EXPECT_EQ(CurrentSong(), 1u);
  EXPECT_EQ(window->lState->text(), QStringLiteral("Playing"));
  CpuMemory[0x200] = 0xFF;
  window->bPlayClick();  // the song already playing restarts from its init routine
  EXPECT_EQ(CpuMemory[0x200], 0);

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &escape);
  EXPECT_TRUE(closed);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(CurrentSong(), 0u);  // the player was stopped
}

TEST(NsfPlayerWindowTest, AFileThatIsNotATuneSaysWhyAndCloses) {
  TestApplication();
  TempDir dir;
  const std::string path = dir.Write("game.nes", MakeInesImage({}));
  TfmPlayNSF window(path, 44100, 0, 1);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  QString failedPath, reason;
  QObject::connect(&window, &TfmPlayNSF::loadFailed, [&](const QString& file, const QString& why) {
    failedPath = file;
    reason = why;
  });
  bool closed = false;
  QObject::connect(&window, &TfmPlayNSF::closed, [&] { closed = true; });
  window.show();
  EXPECT_FALSE(window.started());
  EXPECT_EQ(failedPath.toStdString(), path);
  EXPECT_TRUE(reason.contains("not an NSF")) << reason.toStdString();
  window.bPlayClick();
  EXPECT_FALSE(NsfPlaying());
  QCoreApplication::processEvents();
  EXPECT_TRUE(closed) << "the window closes by itself; its opener shows the reason";
}

}  // namespace
#endif
