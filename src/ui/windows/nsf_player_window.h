#pragma once
// "NSF Player": plays an NSF tune with the song track bar and the "Play",
// "Stop" and "Exit" buttons. Showing it opens the sound device and starts
// the tune; closing it (Exit, Esc) stops the player, closes the device and
// lets the browser show itself again. Without a sound device the tune's
// details still show, with the device's reason as the state.
#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;
class QSlider;

class TfmPlayNSF : public QWidget {
  Q_OBJECT

 public:
  // frequency 22050 or 44100 (anything else counts as 44100); the sound
  // engine and effect of the settings.
  TfmPlayNSF(const std::string& path, std::int32_t frequency, std::int32_t engine, std::int32_t effect,
             QWidget* parent = nullptr);
  ~TfmPlayNSF() override;

  // Runs once, on the first show.
  void FormShow();
  void FormClose();
  void bPlayClick();
  void bStopClick();
  void tbSelectSongChange(int song);

  QLabel* lPlaySong = nullptr;
  QLabel* lState = nullptr;
  QLabel* lName = nullptr;
  QLabel* lArtist = nullptr;
  QLabel* lCopyright = nullptr;
  QLabel* lTotalSongs = nullptr;
  QSlider* tbSelectSong = nullptr;
  QPushButton* bPlay = nullptr;
  QPushButton* bStop = nullptr;
  QPushButton* bExit = nullptr;

  bool started() const { return started_; }

 signals:
  void closed();
  // The file is not a tune that can be played; the window closes by itself.
  void loadFailed(const QString& path, const QString& reason);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string path_;
  std::uint32_t rate_;
  std::uint32_t engine_;
  std::uint32_t effect_;
  bool shown_ = false;
  bool loaded_ = false;   // the tune is in memory (its labels show)
  bool started_ = false;  // the tune and its stream thread run
  bool soundOpen_ = false;
};
