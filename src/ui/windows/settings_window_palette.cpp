// The palette editor page: swatches of the selected palette, R, G, B track
// bars that edit user palettes 0 and 1 in place, palette files and copies.
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "ui/windows/error_box.h"
#include "ui/windows/settings_window.h"
#include "ui/windows/settings_window_swatches.h"
#include "video/palette_file.h"
#include "video/palettes.h"

namespace {

// File systems here tell case apart: palettes named ".PAL" are listed too.
const char* const kPaletteFilter = "All PAL files (*.pal *.PAL)";

QColor EntryColour(const PaletteEntry& entry) { return QColor(entry.red, entry.green, entry.blue); }

}  // namespace

QWidget* TfmEmuSet::BuildPalettePage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  auto* selectRow = new QWidget(page);
  auto* selectLabel = new QLabel(QStringLiteral("Palette Select : "), page);
  tbPalSelect = AddSlider(selectRow, QStringLiteral("tbPalSelect"), 0, 9, kPaletteNumber, QStringLiteral("lPalSelect"));
  lPalSelect = selectRow->findChild<QLabel*>(QStringLiteral("lPalSelect"));
  connect(tbPalSelect, &QSlider::valueChanged, this, [this] { RefreshPalette(); });
  layout->addWidget(selectLabel, 0, 0);
  layout->addWidget(selectRow, 0, 1, 1, 3);
  layout->addWidget(new QLabel(QStringLiteral("(Number 0 and 1 are user defined palettes)"), page), 1, 0, 1, 4);
  layout->addWidget(new QLabel(QStringLiteral("Palette Editior (Only had effect in user defined palettes)"), page), 2,
                    0, 1, 4);

  swatches = new PaletteSwatches(page);
  swatches->onPress = [this](int index) { SelectSwatch(index); };
  layout->addWidget(swatches, 3, 0, 1, 4);
  lSelColor = new QLabel(page);
  lSelColor->setObjectName(QStringLiteral("lSelColor"));
  layout->addWidget(lSelColor, 4, 0, 1, 4);

  QSlider** bars[] = {&tbR, &tbG, &tbB};
  const char* names[] = {"tbR", "tbG", "tbB"};
  const char* labels[] = {"lR", "lG", "lB"};
  for (int component = 0; component < 3; ++component) {
    auto* row = new QWidget(page);
    layout->addWidget(new QLabel(QString(QLatin1Char("RGB"[component])), page), 5 + component, 0);
    *bars[component] = AddSlider(row, QString::fromLatin1(names[component]), 0, 255, -1, QString::fromLatin1(labels[component]));
    connect(*bars[component], &QSlider::valueChanged, this,
            [this, component](int value) { ColourBarChanged(component, value); });
    layout->addWidget(row, 5 + component, 1, 1, 3);
  }

  bOpenPalette = new QPushButton(QStringLiteral("Open Palette"), page);
  bSavePalette = new QPushButton(QStringLiteral("Save Palette"), page);
  auto* copy0 = new QPushButton(QStringLiteral("Copy to Palette 0"), page);
  auto* copy1 = new QPushButton(QStringLiteral("Copy to Palette 1"), page);
  connect(bOpenPalette, &QPushButton::clicked, this, &TfmEmuSet::bOpenPaletteClick);
  connect(bSavePalette, &QPushButton::clicked, this, &TfmEmuSet::bSavePaletteClick);
  connect(copy0, &QPushButton::clicked, this, [this] { bCopyToPaletteClick(0); });
  connect(copy1, &QPushButton::clicked, this, [this] { bCopyToPaletteClick(1); });
  QPushButton* buttons[] = {bOpenPalette, bSavePalette, copy0, copy1};
  for (int i = 0; i < 4; ++i) layout->addWidget(buttons[i], 8, i);
  return page;
}

int TfmEmuSet::PaletteNumber() const { return tbPalSelect->value(); }

void TfmEmuSet::RefreshPalette() {
  const Palette& palette = Palettes[static_cast<std::size_t>(PaletteNumber())];
  for (int i = 0; i < static_cast<int>(kPaletteColours); ++i) swatches->SetColour(i, EntryColour(palette[static_cast<std::size_t>(i)]));
  lPalSelect->setNum(PaletteNumber());
  const bool editable = IsUserPalette(static_cast<std::uint32_t>(PaletteNumber()));
  for (QWidget* control : {static_cast<QWidget*>(bOpenPalette), static_cast<QWidget*>(tbR), static_cast<QWidget*>(tbG),
                           static_cast<QWidget*>(tbB)}) {
    control->setEnabled(editable);
  }
  SelectSwatch(selectedSwatch_);
}

void TfmEmuSet::SelectSwatch(int index) {
  selectedSwatch_ = index;
  lSelColor->setText(QStringLiteral("Selected Color : %1").arg(index));
  const QColor colour = swatches->Colour(index);
  const int components[] = {colour.red(), colour.green(), colour.blue()};
  QSlider* bars[] = {tbR, tbG, tbB};
  for (int c = 0; c < 3; ++c) {
    const QSignalBlocker quiet(bars[c]);  // showing a colour writes nothing back
    bars[c]->setValue(components[c]);
    bars[c]->parentWidget()->findChild<QLabel*>()->setNum(components[c]);
  }
}

void TfmEmuSet::ColourBarChanged(int component, int value) {
  QColor colour = swatches->Colour(selectedSwatch_);
  if (component == 0) colour.setRed(value);
  if (component == 1) colour.setGreen(value);
  if (component == 2) colour.setBlue(value);
  swatches->SetColour(selectedSwatch_, colour);
  const auto number = static_cast<std::uint32_t>(PaletteNumber());
  if (!IsUserPalette(number)) return;
  PaletteEntry& entry = Palettes[number][static_cast<std::size_t>(selectedSwatch_)];
  std::uint8_t* fields[] = {&entry.red, &entry.green, &entry.blue};
  *fields[component] = static_cast<std::uint8_t>(value);
}

void TfmEmuSet::bOpenPaletteClick() {
  const QString start = QString::fromStdString(programDirectory_);
  const std::string file = paletteFileAnswer
                               ? paletteFileAnswer(false)
                               : QFileDialog::getOpenFileName(this, QStringLiteral("Open Palette"), start,
                                                              QString::fromLatin1(kPaletteFilter))
                                     .toStdString();
  const auto number = static_cast<std::uint32_t>(PaletteNumber());
  if (file.empty() || !IsUserPalette(number)) return;
  const FileStatus loaded = LoadPaletteFile(file, number);
  if (loaded.state == FileState::kRead) {
    RefreshPalette();
  } else {
    ShowErrorBox(this, QStringLiteral("Cannot read %1: %2")
                           .arg(QString::fromStdString(file),
                                loaded.Unreadable() ? QString::fromStdString(loaded.reason) : QStringLiteral("no such file")));
  }
}

void TfmEmuSet::bSavePaletteClick() {
  const QString start = QString::fromStdString(programDirectory_);
  std::string file = paletteFileAnswer ? paletteFileAnswer(true)
                                       : QFileDialog::getSaveFileName(this, QStringLiteral("Save Palette"), start,
                                                                      QString::fromLatin1(kPaletteFilter))
                                             .toStdString();
  if (file.empty()) return;
  if (file.find('.', file.rfind('/') + 1) == std::string::npos) file += ".pal";  // the default extension
  const FileResult saved = SavePaletteFile(file, static_cast<std::uint32_t>(PaletteNumber()));
  if (!saved) {
    ShowErrorBox(this, QStringLiteral("Cannot write %1: %2").arg(QString::fromStdString(file), QString::fromStdString(saved.reason)));
  }
}

void TfmEmuSet::bCopyToPaletteClick(int userPalette) {
  const Palette& source = Palettes[static_cast<std::size_t>(PaletteNumber())];
  Palette& target = Palettes[static_cast<std::size_t>(userPalette)];
  for (std::size_t i = 0; i < kPaletteColours; ++i) {
    target[i].red = source[i].red;
    target[i].green = source[i].green;
    target[i].blue = source[i].blue;
  }
}
