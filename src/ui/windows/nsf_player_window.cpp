#include "ui/windows/nsf_player_window.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "core/sound_unit.h"
#include "nsf/nsf_player.h"
#include "platform/sdl/sdl_sound_device.h"
#include "session/game_image.h"
#include "session/sound_stream_buffer.h"
#include "ui/windows/info_window.h"

namespace {

QLabel* ValueLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

TfmPlayNSF::TfmPlayNSF(const std::string& path, std::int32_t frequency, std::int32_t engine, std::int32_t effect,
                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      path_(path),
      rate_(frequency == 22050 ? 22050 : 44100),
      engine_(static_cast<std::uint32_t>(engine)),
      effect_(static_cast<std::uint32_t>(effect)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("NSF Player"));
  lPlaySong = ValueLabel(this, "lPlaySong");
  lState = ValueLabel(this, "lState");
  lState->setWordWrap(true);  // a long reason (no sound device) shows whole
  lName = ValueLabel(this, "lName");
  lArtist = ValueLabel(this, "lArtist");
  lCopyright = ValueLabel(this, "lCopyright");
  lTotalSongs = ValueLabel(this, "lTotalSongs");

  auto* status = new QFormLayout;
  status->addRow(QStringLiteral("Now Selected Song : "), lPlaySong);
  status->addRow(QStringLiteral("State : "), lState);
  auto* information = new QGroupBox(QStringLiteral("NSF Information"), this);
  auto* fields = new QFormLayout(information);
  fields->addRow(QStringLiteral("Name :"), lName);
  fields->addRow(QStringLiteral("Artist :"), lArtist);
  fields->addRow(QStringLiteral("Copyright :"), lCopyright);
  fields->addRow(QStringLiteral("Total Songs : "), lTotalSongs);

  tbSelectSong = new QSlider(Qt::Horizontal, this);
  tbSelectSong->setObjectName(QStringLiteral("tbSelectSong"));
  tbSelectSong->setTickPosition(QSlider::TicksBelow);
  tbSelectSong->setPageStep(1);
  tbSelectSong->setRange(1, 1);
  connect(tbSelectSong, &QSlider::valueChanged, this, &TfmPlayNSF::tbSelectSongChange);

  bPlay = new QPushButton(QStringLiteral("Play"), this);
  bStop = new QPushButton(QStringLiteral("Stop"), this);
  bExit = new QPushButton(QStringLiteral("Exit"), this);
  connect(bPlay, &QPushButton::clicked, this, &TfmPlayNSF::bPlayClick);
  connect(bStop, &QPushButton::clicked, this, &TfmPlayNSF::bStopClick);
  connect(bExit, &QPushButton::clicked, this, &QWidget::close);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {bPlay, bStop, bExit}) buttons->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(status);
  layout->addWidget(information);
  layout->addWidget(tbSelectSong);
  layout->addLayout(buttons);
  setMinimumWidth(360);
}

TfmPlayNSF::~TfmPlayNSF() { FormClose(); }

void TfmPlayNSF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shown_) FormShow();
}

void TfmPlayNSF::FormShow() {
  shown_ = true;
  const std::uint32_t samples = SamplesPerFrameAt(rate_);
  SetSoundFormat(rate_, samples);
  SetSoundEngine(engine_, effect_);
  soundOpen_ = OpenSound(rate_, samples);
  // Without a device the tune is only read, so its details still show.
  const bool loaded = soundOpen_ ? StartNsf(path_) : LoadNsf(path_);
  if (!loaded) {
    const std::string reason = LastLoadError();
    lState->setText(QString::fromStdString(reason));
    if (soundOpen_) CloseSound();
    soundOpen_ = false;
    emit loadFailed(QString::fromStdString(path_), QString::fromStdString(reason));
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return;
  }
  loaded_ = true;
  started_ = soundOpen_;
  const NsfHeader& header = LoadedNsfHeader();
  lName->setText(RecordText(header.name));
  lArtist->setText(RecordText(header.artist));
  lCopyright->setText(RecordText(header.copyright));
  lTotalSongs->setNum(static_cast<int>(header.totalSongs));
  {
    const QSignalBlocker quiet(tbSelectSong);  // the starting song already plays
    tbSelectSong->setRange(1, std::max(1, static_cast<int>(header.totalSongs)));
    tbSelectSong->setValue(static_cast<int>(header.startingSong));
  }
  lPlaySong->setNum(tbSelectSong->value());
  if (soundOpen_) {
    lState->setText(QStringLiteral("Playing"));
  } else {
    lState->setText(QStringLiteral("No sound: %1").arg(QString::fromStdString(SoundDeviceError())));
  }
  adjustSize();  // room for the texts just set
}

void TfmPlayNSF::tbSelectSongChange(int song) {
  lPlaySong->setNum(song);
  if (started_ && NsfPlaying()) StartSong(static_cast<std::uint32_t>(song));
}

void TfmPlayNSF::bPlayClick() {
  if (!started_) return;
  ForgetCurrentSong();
  StartSong(static_cast<std::uint32_t>(tbSelectSong->value()));
  lState->setText(QStringLiteral("Playing"));
  SetNsfPlaying(true);
}

void TfmPlayNSF::bStopClick() {
  if (!started_) return;
  SetNsfPlaying(false);
  StopSound();
  lState->setText(QStringLiteral("Stopping"));
}

void TfmPlayNSF::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfmPlayNSF::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
  emit closed();
}

void TfmPlayNSF::FormClose() {
  if (loaded_) StopNsf();
  loaded_ = started_ = false;
  if (soundOpen_) CloseSound();
  soundOpen_ = false;
}
