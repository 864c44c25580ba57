#include "ui/windows/def_key_joy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/virtual_keys.h"
#include "platform/sdl/joystick_device.h"
#include "ui/windows/def_key_joy_tags.h"

namespace {

constexpr int kJoystickPollMs = 100;
constexpr int kSlowestAutoFire = 5;
const char* const kPadPageTitles[kPadCount] = {"Joypad 1", "Joypad 2", "Joypad 3", "JoyPad 4"};
const char* const kTagProperty = "tag";
const char* const kJoystickProperty = "joystick";

bool IsFocusKey(const QKeyEvent* event) { return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab; }

QLabel* ColumnTitle(const char* text, QWidget* page) {
  auto* title = new QLabel(QString::fromLatin1(text), page);
  title->setAlignment(Qt::AlignCenter);
  return title;
}

}  // namespace

TfmDefKeyJoy::TfmDefKeyJoy(const InputBindings& bindings, QWidget* parent)
    : TfmDefKeyJoy(bindings, NoJoysticks(), parent) {
  joystickUse_ = std::make_unique<JoystickUse>();
  if (joystickUse_->opened()) joysticks_ = SdlJoystickAccess();
}

TfmDefKeyJoy::TfmDefKeyJoy(const InputBindings& bindings, const JoystickAccess& joysticks, QWidget* parent)
    : QDialog(parent), bindings_(bindings), joysticks_(joysticks) {
  setObjectName(QStringLiteral("fmDefKeyJoy"));
  setWindowTitle(QStringLiteral("Define Keyboard and Joystick"));

  tmJoystick = new QTimer(this);
  tmJoystick->setObjectName(QStringLiteral("tmJoystick"));
  tmJoystick->setInterval(kJoystickPollMs);
  connect(tmJoystick, &QTimer::timeout, this, &TfmDefKeyJoy::tmJoystickTimer);

  pcKJ = new QTabWidget(this);
  pcKJ->setObjectName(QStringLiteral("pcKJ"));
  BuildFunctionPage();
  for (int pad = 1; pad <= kPadCount; ++pad) BuildPadPage(pad);

  bOK = new QPushButton(QStringLiteral("OK"), this);
  bOK->setObjectName(QStringLiteral("bOK"));
  bCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bCancel->setObjectName(QStringLiteral("bCancel"));
  connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bOK);
  buttons->addWidget(bCancel);
  auto* hint = new QLabel(QStringLiteral("Click a field, then press a key or move a joystick to bind it. "
                                         "Escape clears the field."),
                          this);
  hint->setObjectName(QStringLiteral("lHint"));
  hint->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pcKJ);
  layout->addWidget(hint);
  layout->addLayout(buttons);
}

TfmDefKeyJoy::~TfmDefKeyJoy() = default;

QLineEdit* TfmDefKeyJoy::KeyEdit(int tag) const {
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    if (edit->property(kTagProperty).toInt() == tag && !edit->property(kJoystickProperty).toBool()) return edit;
  }
  return nullptr;
}

QLineEdit* TfmDefKeyJoy::JoystickEdit(int tag) const {
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    if (edit->property(kTagProperty).toInt() == tag && edit->property(kJoystickProperty).toBool()) return edit;
  }
  return nullptr;
}

QSlider* TfmDefKeyJoy::AutoFireSpeed(int pad, int fire) const {
  return findChild<QSlider*>(QStringLiteral("tb%1%2A").arg(pad).arg(fire == 0 ? 'A' : 'B'));
}

// Keyboard edits are created before joystick edits on each page, so the
// tab order (and a run of key presses) goes down the keyboard column first.
void TfmDefKeyJoy::BuildFunctionPage() {
  auto* page = new QWidget(pcKJ);
  auto* grid = new QGridLayout(page);
  grid->addWidget(ColumnTitle("Keyboard", page), 0, 1);
  grid->addWidget(ColumnTitle("Joystick", page), 0, 2);
  for (bool joystick : {false, true}) {
    int row = 1;
    for (const BindingRow& binding : kFunctionRows) {
      const QString name = QStringLiteral("ed") + QString::fromLatin1(binding.name);
      if (!joystick) grid->addWidget(new QLabel(QString::fromLatin1(binding.label), page), row, 0);
      grid->addWidget(AddEdit(page, name, binding.tag, joystick), row, joystick ? 2 : 1);
      ++row;
    }
  }
  grid->setRowStretch(grid->rowCount(), 1);
  pcKJ->addTab(page, QStringLiteral("Functions"));
}

void TfmDefKeyJoy::BuildPadPage(int pad) {
  auto* page = new QWidget(pcKJ);
  auto* grid = new QGridLayout(page);
  grid->addWidget(ColumnTitle("Keyboard", page), 0, 1);
  grid->addWidget(ColumnTitle("Joystick", page), 0, 2);
  for (bool joystick : {false, true}) {
    int row = 1;
    for (const BindingRow& binding : kPadRows) {
      const QString name = QStringLiteral("ed%1").arg(pad) + QString::fromLatin1(binding.name);
      if (!joystick) grid->addWidget(new QLabel(QString::fromLatin1(binding.label), page), row, 0);
      grid->addWidget(AddEdit(page, name, kPadTagsPerPad * pad + binding.tag, joystick), row, joystick ? 2 : 1);
      ++row;
    }
  }
  KeyboardPad& speeds = bindings_.keyboard[pad - 1];
  const struct {
    char fire;
    const char* label;
    std::int32_t* speed;
  } kTrackBars[] = {{'A', "Auto A Speed:", &speeds.AutoASpeed}, {'B', "Auto B Speed:", &speeds.AutoBSpeed}};
  int row = kPadTagsPerPad + 1;
  for (const auto& bar : kTrackBars) {
    auto* slider = new QSlider(Qt::Horizontal, page);
    slider->setObjectName(QStringLiteral("tb%1%2A").arg(pad).arg(bar.fire));
    slider->setRange(1, kSlowestAutoFire);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setValue(std::clamp(*bar.speed, 1, kSlowestAutoFire));
    std::int32_t* speed = bar.speed;
    connect(slider, &QSlider::valueChanged, this, [speed](int value) { *speed = value; });
    auto* track = new QHBoxLayout;
    track->addWidget(new QLabel(QStringLiteral("Fast"), page));
    track->addWidget(slider);
    track->addWidget(new QLabel(QStringLiteral("Slow"), page));
    grid->addWidget(new QLabel(QString::fromLatin1(bar.label), page), row, 0);
    grid->addLayout(track, row, 1, 1, 2);
    ++row;
  }
  grid->setRowStretch(row, 1);
  pcKJ->addTab(page, QString::fromLatin1(kPadPageTitles[pad - 1]));
}

QLineEdit* TfmDefKeyJoy::AddEdit(QWidget* page, const QString& name, int tag, bool joystick) {
  auto* edit = new QLineEdit(page);
  edit->setObjectName(joystick ? name + QStringLiteral("J") : name);
  edit->setProperty(kTagProperty, tag);
  edit->setProperty(kJoystickProperty, joystick);
  edit->setReadOnly(true);  // filled by key presses and joystick polls only
  edit->setPlaceholderText(QStringLiteral("Not bound"));
  edit->installEventFilter(this);
  if (joystick) {
    ShowJoystick(edit);
  } else {
    ShowKey(edit);
  }
  return edit;
}

void TfmDefKeyJoy::ShowKey(QLineEdit* edit) {
  const std::uint8_t* key = KeyBindingOfTag(bindings_, edit->property(kTagProperty).toInt());
  edit->setText(VirtualKeyName(*key));
}

void TfmDefKeyJoy::ShowJoystick(QLineEdit* edit) {
  const JoystickBindingRef binding = JoystickBindingOfTag(bindings_, edit->property(kTagProperty).toInt());
  edit->setText(QString::fromStdString(JoystickInputName(*binding.number, *binding.code)));
}

bool TfmDefKeyJoy::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit == nullptr || !edit->property(kTagProperty).isValid()) return QDialog::eventFilter(watched, event);
  const bool joystick = edit->property(kJoystickProperty).toBool();
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      return joystick ? edJKeyDown(edit, key) : ed3BAKeyDown(edit, key);
    }
    case QEvent::FocusIn:
      if (joystick) edJoyEnter(edit);
      break;
    case QEvent::FocusOut:
      if (joystick) edJoyExit();
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// Returns whether the key was used (Tab and Shift+Tab still move the focus).
bool TfmDefKeyJoy::ed3BAKeyDown(QLineEdit* edit, QKeyEvent* event) {
  if (IsFocusKey(event)) return false;
  if (event->isAutoRepeat()) return true;
  const bool clear = event->key() == Qt::Key_Escape;
  const std::uint8_t code = clear ? 0 : VirtualKeyOf(*event);
  if (code == 0 && !clear) return true;  // a key with no virtual-key code
  *KeyBindingOfTag(bindings_, edit->property(kTagProperty).toInt()) = code;
  ShowKey(edit);
  focusNextChild();
  return true;
}

bool TfmDefKeyJoy::edJKeyDown(QLineEdit* edit, QKeyEvent* event) {
  if (IsFocusKey(event)) return false;
  if (event->key() == Qt::Key_Escape) {
    const JoystickBindingRef binding = JoystickBindingOfTag(bindings_, edit->property(kTagProperty).toInt());
    *binding.number = 0;
    *binding.code = kJoyInputNone;
    ShowJoystick(edit);
  }
  return true;  // other keys do not type into a joystick edit
}

void TfmDefKeyJoy::edJoyEnter(QLineEdit* edit) {
  activeJoystickEdit_ = edit;
  tmJoystick->start();
}

void TfmDefKeyJoy::edJoyExit() {
  tmJoystick->stop();
  activeJoystickEdit_ = nullptr;
}

void TfmDefKeyJoy::tmJoystickTimer() {
  if (activeJoystickEdit_ == nullptr) return;
  joysticks_.poll();
  const JoystickControl control = FirstActiveControl(joysticks_);
  if (control.code == kJoyInputNone) return;
  const JoystickBindingRef binding =
      JoystickBindingOfTag(bindings_, activeJoystickEdit_->property(kTagProperty).toInt());
  *binding.number = control.joystick;
  *binding.code = control.code;
  ShowJoystick(activeJoystickEdit_);
}

void TfmDefKeyJoy::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  move(screen()->availableGeometry().center() - rect().center());
}
