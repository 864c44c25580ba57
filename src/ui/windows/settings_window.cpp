/*
 * Builds the emulator settings dialog as tabbed pages of radio groups, check boxes and sliders,
 * each bound to one element of a private copy of the settings block. The page builders register
 * every bound control in one of three binding lists while they create it. After all pages exist,
 * LoadControls sets each control from the copy. When the dialog finishes, done reads every bound
 * control back into the copy. Radio groups translate between stored values and item numbers
 * through a pair of converter functions given per group.
 */
#include "ui/windows/settings_window.h"

#include <QButtonGroup>
#include <algorithm>
#include <limits>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Radio items fill a grid row by row: item i goes to row i / 3, column i % 3, so the five scanline
// items take three on the first row and two on the second.
constexpr int kChoicesPerRow = 3;

// How a choice's checked item and its settings value correspond.
int Same(int value) { return value; }
// The INI may hold any 32-bit value: the lowest has no item (nor a predecessor).
int MinusOne(int value) { return value == std::numeric_limits<int>::min() ? -1 : value - 1; }
// The inverse of MinusOne: item 0 stores 1 and item 1 stores 2; no checked item (id -1) stores 0.
int PlusOne(int item) { return item + 1; }
// Any nonzero value checks item 1, so a stored 5 loads as Fix and is saved back as 1.
int NonzeroIsSecond(int value) { return value != 0 ? 1 : 0; }
// Only item 0 stores 0; item 1 and no checked item (-1) both store 1.
int SecondIsOne(int item) { return item == 0 ? 0 : 1; }
// Only 8 maps to the 8 Bits item; any other value checks 16 Bits, and saving writes 16.
int DepthItem(int value) { return value == 8 ? 0 : 1; }
int ItemDepth(int item) { return item == 0 ? 8 : 16; }
// Only 22050 checks the first item; any other value checks 44100, and no checked item also saves
// 44100.
int RateItem(int value) { return value == 22050 ? 0 : 1; }
int ItemRate(int item) { return item == 0 ? 22050 : 44100; }

// Constructing the layout with the widget as parent installs it as that widget's layout; the
// pointer lets callers add to it at once.
QVBoxLayout* Column(QWidget* widget) { return new QVBoxLayout(widget); }

// The page is created without a parent; addTab takes it into the tab widget.
QWidget* Page(QTabWidget* pages, const QString& title) {
  auto* page = new QWidget;
  pages->addTab(page, title);
  return page;
}

// A parent without a layout gets a column first, so the first child added decides the layout of
// that parent.
void AddTo(QWidget* parent, QWidget* child) {
  if (parent->layout() == nullptr) Column(parent);
  parent->layout()->addWidget(child);
}

// Fixed labels under the ends (or the positions) of a track bar.
void AddScaleLabels(QWidget* parent, const QStringList& texts) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  // A stretch between labels, never before the first or after the last, pushes two labels to the
  // ends and puts a third in the middle.
  for (int i = 0; i < texts.size(); ++i) {
    if (i > 0) layout->addStretch(1);
    layout->addWidget(new QLabel(texts[i], row));
  }
  AddTo(parent, row);
}

}  // namespace

// The dialog edits its own copy of the settings block; controls load from it and are read back
// into it.
TfmEmuSet::TfmEmuSet(const std::string& programDirectory, const EmulatorSettingsBlock& settings, QWidget* parent)
    : QDialog(parent), programDirectory_(programDirectory), settings_(settings) {
  setWindowTitle(QStringLiteral("Emulator Setting"));
  setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  auto* pages = new QTabWidget(this);
  pages->setObjectName(QStringLiteral("pcSetting"));
  // Every page's tab in sight: the window widens to the tabs instead of
  // hiding some behind scroll arrows.
  pages->setUsesScrollButtons(false);
  pages->setElideMode(Qt::ElideNone);
  // Each pair gives a tab title and the member that builds its content; the array order is the tab
  // order.
  const std::pair<QString, QWidget* (TfmEmuSet::*)()> builders[] = {
      {QStringLiteral("Preview Setup"), &TfmEmuSet::BuildPreviewPage},
      {QStringLiteral("NES Emulator Video Setup"), &TfmEmuSet::BuildVideoPage},
      {QStringLiteral("NES Emulator Sound Setup"), &TfmEmuSet::BuildSoundPage},
      {QStringLiteral("NES Emulator Other Setup"), &TfmEmuSet::BuildOtherPage},
      {QStringLiteral("NSF Emulator Setup"), &TfmEmuSet::BuildNsfPage},
      {QStringLiteral("Palette Setup"), &TfmEmuSet::BuildPalettePage},
  };
  for (const auto& [title, build] : builders) {
    QWidget* page = Page(pages, title);
    // Each builder returns an unparented widget; adding it to the page's column gives it the page
    // as parent.
    Column(page)->addWidget((this->*build)());
  }
  auto* buttons = new QDialogButtonBox(this);
  bOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  bCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addWidget(buttons);
  // Loading comes last because the binding lists fill only as the page builders run.
  LoadControls();
}

// Button ids equal item positions, so checkedId returns the item number directly, or -1 when no
// button is checked.
QButtonGroup* TfmEmuSet::AddChoice(QWidget* parent, const QString& name, const QStringList& items, int element,
                                   int (*toItem)(int), int (*fromItem)(int)) {
  // Items side by side, three to a row, so the window fits a laptop screen.
  auto* box = new QGroupBox(name, parent);
  auto* grid = new QGridLayout(box);
  AddTo(parent, box);
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    group->addButton(button, i);
    grid->addWidget(button, i / kChoicesPerRow, i % kChoicesPerRow);
  }
  // The binding keeps the settings element and both converters for LoadControls and ReadControls.
  choices_.push_back({element, group, toItem, fromItem});
  return group;
}

// Both skip groups store 0 for Auto and 1 for Fix; the object names go on the two buttons because
// a button group is not a widget.
QButtonGroup* TfmEmuSet::AddSkipMode(QWidget* parent, const QString& autoName, const QString& fixName, int element) {
  QButtonGroup* group = AddChoice(parent, QStringLiteral("Frame Skip Mode"),
                                  {QStringLiteral("Auto Frame Skip"), QStringLiteral("Fix Frame Skip")}, element,
                                  NonzeroIsSecond, SecondIsOne);
  group->button(0)->setObjectName(autoName);
  group->button(1)->setObjectName(fixName);
  return group;
}

QCheckBox* TfmEmuSet::AddCheck(QWidget* parent, const QString& name, const QString& caption, int element) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  AddTo(parent, box);
  // Check boxes store 1 when checked and 0 otherwise, and load as checked for any nonzero value.
  checks_.push_back({element, box});
  return box;
}

// A page step of 1 makes a click on the track move one position; the optional label shows the
// current value.
QSlider* TfmEmuSet::AddSlider(QWidget* parent, const QString& name, int minimum, int maximum, int element,
                              const QString& labelName) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* slider = new QSlider(Qt::Horizontal, row);
  slider->setObjectName(name);
  slider->setRange(minimum, maximum);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setPageStep(1);
  layout->addWidget(slider, 1);
  if (!labelName.isEmpty()) {
    auto* label = new QLabel(row);
    label->setObjectName(labelName);
    label->setMinimumWidth(24);
    layout->addWidget(label);
    // The label follows every value change, including the one LoadControls emits itself.
    connect(slider, &QSlider::valueChanged, label, [label](int value) { label->setNum(value); });
  }
  AddTo(parent, row);
  // A negative element leaves the slider unbound: it is shown but never loaded or saved.
  if (element >= 0) sliders_.push_back({element, slider});
  return slider;
}

QWidget* TfmEmuSet::BuildPreviewPage() {
  auto* page = new QWidget;
  AddSkipMode(page, QStringLiteral("rbPreAuto"), QStringLiteral("rbPreFix"), kPreviewFrameSkipMode);
  AddTo(page, new QLabel(QStringLiteral("Max Skip Frames"), page));
  // The maximum skip runs 1 to 10, the fixed skip 0 to 9.
  AddSlider(page, QStringLiteral("tbPreMaxSkip"), 1, 10, kPreviewMaxFrameSkip, QStringLiteral("lPreMaxSkip"));
  AddTo(page, new QLabel(QStringLiteral("Skip Frames"), page));
  AddSlider(page, QStringLiteral("tbPreFixSkip"), 0, 9, kPreviewFixFrameSkip, QStringLiteral("lPreFixSkip"));
  AddCheck(page, QStringLiteral("cbPreSprite8"), QStringLiteral("Display Only 8 Sprite in One Scanline"),
           kPreviewSprites8);
  AddCheck(page, QStringLiteral("cbPreDisplay8"), QStringLiteral("256 X 240"), kPreviewDisplay8);
  // The cast holds because the page's first AddTo, inside AddSkipMode, gave it a vertical layout.
  static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
  return page;
}

QWidget* TfmEmuSet::BuildVideoPage() {
  const QStringList scanlines = {QStringLiteral("None Scanline"), QStringLiteral("100% Scanline"),
                                 QStringLiteral("75% Scanline"), QStringLiteral("50% Scanline"),
                                 QStringLiteral("25% Scanline")};
  const QStringList sizes = {QStringLiteral("256 X 240"), QStringLiteral("512 X 480")};
  auto* page = new QWidget;
  // The page gets a row layout of its own, so its two group boxes and the common column stand side
  // by side; each of those receives a column from its first AddTo.
  auto* columns = new QHBoxLayout(page);
  auto* full = new QGroupBox(QStringLiteral("Fullscreen Mode Video Setting"), page);
  auto* window = new QGroupBox(QStringLiteral("Window Mode Video Setting"), page);
  columns->addWidget(full);
  columns->addWidget(window);

  // With MinusOne, a stored 1 checks 320 X 240 and 2 checks 640 X 480; a stored 0 gives -1 and
  // leaves the group unchecked.
  AddChoice(full, QStringLiteral("Screen Mode"), {QStringLiteral("320 X 240"), QStringLiteral("640 X 480")},
            kFullscreenScreenMode, MinusOne, PlusOne)->setObjectName(QStringLiteral("rgNesFSMode"));
  AddChoice(full, QStringLiteral("Color Mode"), {QStringLiteral("8 Bits"), QStringLiteral("16 Bits")},
            kFullscreenColorMode, DepthItem, ItemDepth)->setObjectName(QStringLiteral("rgNesFCMode"));
  AddCheck(full, QStringLiteral("cbNesFVsync"), QStringLiteral("Vsync"), kFullscreenVsync);
  AddCheck(full, QStringLiteral("cbNesFIp"), QStringLiteral("Horizontal Interpolation"), kFullscreenInterpolation);
  AddChoice(full, QStringLiteral("Scanline Mode"), scanlines, kFullscreenScanline, Same, Same)
      ->setObjectName(QStringLiteral("rgNesFSl"));
  AddSkipMode(full, QStringLiteral("rbNesFAuto"), QStringLiteral("rbNesFFix"), kFullscreenFrameSkipMode);
  AddTo(full, new QLabel(QStringLiteral("Max Skip Frames"), full));
  AddSlider(full, QStringLiteral("tbNesFMaxSkip"), 1, 10, kFullscreenMaxFrameSkip, QStringLiteral("lNesFMaxSkip"));
  AddTo(full, new QLabel(QStringLiteral("Skip Frames"), full));
  AddSlider(full, QStringLiteral("tbNesFFixSkip"), 0, 9, kFullscreenFixFrameSkip, QStringLiteral("lNesFFixSkip"));

  AddChoice(window, QStringLiteral("Window Size"), sizes, kWindowSize, MinusOne, PlusOne)
      ->setObjectName(QStringLiteral("rgNesNWSize"));
  AddChoice(window, QStringLiteral("Surface Size"), sizes, kWindowSurfaceSize, MinusOne, PlusOne)
      ->setObjectName(QStringLiteral("rgNesNSSize"));
  AddCheck(window, QStringLiteral("cbNesNIp"), QStringLiteral("Horizontal Interpolation"), kWindowInterpolation);
  AddChoice(window, QStringLiteral("Scanline Mode"), scanlines, kWindowScanline, Same, Same)
      ->setObjectName(QStringLiteral("rgNesNSl"));
  AddSkipMode(window, QStringLiteral("rbNesNAuto"), QStringLiteral("rbNesNFix"), kWindowFrameSkipMode);
  AddTo(window, new QLabel(QStringLiteral("Max Skip Frames"), window));
  AddSlider(window, QStringLiteral("tbNesNMaxSkip"), 1, 10, kWindowMaxFrameSkip, QStringLiteral("lNesNMaxSkip"));
  AddTo(window, new QLabel(QStringLiteral("Skip Frames"), window));
  AddSlider(window, QStringLiteral("tbNesNFixSkip"), 0, 9, kWindowFixFrameSkip, QStringLiteral("lNesNFixSkip"));

  auto* common = new QWidget(page);
  AddCheck(common, QStringLiteral("cbNesF"), QStringLiteral("Default Fullscreen Mode"), kDefaultScreenMode);
  AddCheck(common, QStringLiteral("cbNesSprite8"), QStringLiteral("Display Only 8 Sprite in One Scanline"),
           kSprites8);
  AddCheck(common, QStringLiteral("cbNesDisplay8"), QStringLiteral("256 X 240"), kDisplay8);
  // The common column got its vertical layout from its first AddCheck, so the cast holds.
  static_cast<QVBoxLayout*>(common->layout())->addStretch(1);
  columns->addWidget(common);
  return page;
}

QWidget* TfmEmuSet::BuildSoundPage() {
  auto* page = new QWidget;
  AddCheck(page, QStringLiteral("cbNesSoundEnable"), QStringLiteral("Enable Sound"), kSoundEnable);
  AddChoice(page, QStringLiteral("Sound Frequency"), {QStringLiteral("22050"), QStringLiteral("44100")},
            kSoundFrequency, RateItem, ItemRate)->setObjectName(QStringLiteral("rgNesSoundFreq"));
  AddTo(page, new QLabel(QStringLiteral("Buffer Size"), page));
  // The buffer slider has no value label; the scale labels below mark its two ends.
  AddSlider(page, QStringLiteral("tbNesSoundBuffer"), 0, 10, kSoundBufferSize, {});
  AddScaleLabels(page, {QStringLiteral("Small"), QStringLiteral("Large")});
  AddChoice(page, QStringLiteral("Sound Engine Select"),
            {QStringLiteral("Engine 1 (Slow)"), QStringLiteral("Engine 2 (Fast)")}, kSoundEngineMode, Same, Same)
      ->setObjectName(QStringLiteral("rgNesSoundMode"));
  AddTo(page, new QLabel(QStringLiteral("Effect"), page));
  // Three effect positions, 0 to 2, each with one scale label under it.
  AddSlider(page, QStringLiteral("tbNesSoundEffect"), 0, 2, kSoundEffect, {});
  AddScaleLabels(page, {QStringLiteral("Blour"), QStringLiteral("Normal"), QStringLiteral("Sharp")});
  static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
  return page;
}

QWidget* TfmEmuSet::BuildOtherPage() {
  auto* page = new QWidget;
  AddCheck(page, QStringLiteral("cbNesCheatEnable"), QStringLiteral("Enable Cheat"), kCheatEnable);
  AddChoice(page, QStringLiteral("Screen Shot Format"), {QStringLiteral("256 X 224"), QStringLiteral("256 X 240")},
            kScreenShotFormat, Same, Same)->setObjectName(QStringLiteral("rgNesScreenShot"));
  static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
  return page;
}

QWidget* TfmEmuSet::BuildNsfPage() {
  auto* page = new QWidget;
  AddChoice(page, QStringLiteral("Sound Frequency"), {QStringLiteral("22050"), QStringLiteral("44100")},
            kNsfSoundFrequency, RateItem, ItemRate)->setObjectName(QStringLiteral("rgNsfSoundFreq"));
  AddChoice(page, QStringLiteral("Sound Engine Select"),
            {QStringLiteral("Engine 1 (Slow)"), QStringLiteral("Engine 2 (Fast)")}, kNsfSoundEngineMode, Same, Same)
      ->setObjectName(QStringLiteral("rgNsfSoundMode"));
  AddTo(page, new QLabel(QStringLiteral("Effect"), page));
  AddSlider(page, QStringLiteral("tbNsfSoundEffect"), 0, 2, kNsfSoundEffect, {});
  AddScaleLabels(page, {QStringLiteral("Blour"), QStringLiteral("Normal"), QStringLiteral("Sharp")});
  static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
  return page;
}

void TfmEmuSet::LoadControls() {
  for (const ChoiceBinding& choice : choices_) {
    // An item number outside the group checks its nearest end, or none below it.
    const int count = static_cast<int>(choice.group->buttons().size());
    // The item is capped at the last button: a stored scanline value of 7 against five items gives
    // min(7, 4) = 4, the last item, while a negative item such as MinusOne of 0 checks nothing.
    const int item = std::min(choice.toItem(settings_[static_cast<std::size_t>(choice.element)]), count - 1);
    if (item >= 0) choice.group->button(item)->setChecked(true);
  }
  for (const CheckBinding& check : checks_) check.box->setChecked(settings_[static_cast<std::size_t>(check.element)] != 0);
  for (const SliderBinding& slider : sliders_) {
    // setValue clamps to the slider's range, so a stored 15 for the maximum skip shows as 10 and
    // is saved back as 10.
    slider.slider->setValue(settings_[static_cast<std::size_t>(slider.element)]);
    // The signal is emitted by hand because setValue emits nothing when the position does not
    // change, which would leave the label empty.
    emit slider.slider->valueChanged(slider.slider->value());  // the label shows even an unchanged position
  }
  RefreshPalette();
}

void TfmEmuSet::ReadControls() {
  for (const ChoiceBinding& choice : choices_) {
    // With no button checked, checkedId is -1 and the converter decides what is stored: Same keeps
    // -1, PlusOne stores 0, ItemDepth stores 16.
    settings_[static_cast<std::size_t>(choice.element)] = choice.fromItem(choice.group->checkedId());
  }
  for (const CheckBinding& check : checks_) settings_[static_cast<std::size_t>(check.element)] = check.box->isChecked() ? 1 : 0;
  for (const SliderBinding& slider : sliders_) settings_[static_cast<std::size_t>(slider.element)] = slider.slider->value();
}

// Every way of finishing passes through done, so the controls are read back into the copy for both
// OK and Cancel before the dialog closes.
void TfmEmuSet::done(int result) {
  ReadControls();
  QDialog::done(result);
}
