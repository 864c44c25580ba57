/*
 * Builds the ROM information dialog from one table of captions and value functions. The
 * constructor makes a caption label and a mouse-selectable value label for each table row. Each
 * showEvent fills the values from record_, refits the dialog and centres it on its screen.
 * Captions and values sit in parallel vectors whose index is the table row, and valueFor and
 * showEvent both rely on that.
 */
#include "ui/windows/info_window.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "gamedb/display_tables.h"

namespace {

// A caption and a plain function pointer that turns a record into the text shown beside it. The
// non-capturing lambdas in the table convert to this pointer type.
struct InfoRow {
  const char* caption;
  QString (*value)(const GameRecord& record);
};

QString Number(std::int32_t value) { return QString::number(value); }

// The order here is the order of the form's rows. The labels are matched to these entries by index
// only, so adding or moving an entry here changes which label shows which value.
const InfoRow kInfoRows[] = {
    {"Filename:", [](const GameRecord& r) { return QString::fromStdString(r.Path); }},
    {"English Name:", [](const GameRecord& r) { return RecordText(r.EnglishName); }},
    {"Chinese Name:", [](const GameRecord& r) { return RecordText(r.ChineseName); }},
    {"Japanese Name:", [](const GameRecord& r) { return RecordText(r.JapaneseName); }},
    {"Japanese Name (BIG5):", [](const GameRecord& r) { return RecordText(r.JapaneseNameBig5); }},
    {"Company:", [](const GameRecord& r) { return RecordText(CompanyText(r.Company)); }},
    {"Version:", [](const GameRecord& r) { return RecordText(VersionText(r.Version)); }},
    {"Type:", [](const GameRecord& r) { return RecordText(GameTypeInfoText(r.GameType)); }},
    {"Year:", [](const GameRecord& r) { return RecordText(r.Year); }},
    {"Price:", [](const GameRecord& r) { return RecordText(r.Price); }},
    {"Append:", [](const GameRecord& r) { return RecordText(r.Append); }},
    {"ROM Type (1:ROM, 2:FDS):", [](const GameRecord& r) { return Number(r.RomType); }},
    {"Mapper:", [](const GameRecord& r) { return Number(r.Mapper); }},
    {"Mirror ( 1 -> Horizontal, 2 -> Vertical):", [](const GameRecord& r) { return Number(r.Mirroring); }},
    {"PRG number (ROM: n*16K, FDS: n side):", [](const GameRecord& r) { return Number(r.PrgCount); }},
    {"CHR numbers (n*8K):", [](const GameRecord& r) { return Number(r.ChrCount); }},
    {"Having Save SRAM:", [](const GameRecord& r) { return Number(r.Battery); }},
    {"Having Trainer:", [](const GameRecord& r) { return Number(r.Trainer); }},
    {"Having four screen:", [](const GameRecord& r) { return Number(r.FourScreen); }},
};

}  // namespace

// Decodes as UTF-8 first. Only when that decoder reports an error are the same bytes decoded again
// as Big5, so ASCII and valid UTF-8 text never go through Big5.
QString RecordText(const std::string& bytes) {
  const QByteArray data = QByteArray::fromStdString(bytes);
  QStringDecoder utf8(QStringConverter::Utf8);
  QString text = utf8(data);
  if (!utf8.hasError()) return text;
  QStringDecoder big5("Big5");
  // Without the Big5 codec the bytes are shown as Latin-1, one character per byte, rather than
  // dropped.
  if (!big5.isValid()) return QString::fromLatin1(data);  // a Qt built without the codec
  return big5(data);
}

// The caption and value labels are created in the same loop, so captions_ and values_ always have
// one entry per kInfoRows entry.
TfmInfo::TfmInfo(QWidget* parent) : QDialog(parent) {
  setWindowTitle("ROM Information");
  auto* form = new QFormLayout;
  for (const InfoRow& row : kInfoRows) {
    auto* caption = new QLabel(row.caption, this);
    auto* value = new QLabel(this);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(caption, value);
    captions_.push_back(caption);
    values_.push_back(value);
  }
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // With SetFixedSize the dialog takes its layout's size hint, which showEvent relies on after the
  // texts change.
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog border
}

// A linear search by exact caption text, trailing colon included; the first match wins.
QString TfmInfo::valueFor(const QString& caption) const {
  for (std::size_t i = 0; i < captions_.size(); ++i) {
    if (captions_[i]->text() == caption) return values_[i]->text();
  }
  return {};
}

void TfmInfo::showEvent(QShowEvent* event) {
  // Every value text is rebuilt from record_ on each show, so a record set while the dialog is
  // hidden appears the next time it opens.
  for (std::size_t i = 0; i < values_.size(); ++i) values_[i]->setText(kInfoRows[i].value(record_));
  layout()->activate();  // the size that fits the new texts, before centring
  // Moves the dialog's own centre onto the centre of its screen's available area. This uses the
  // size settled by the activate call above.
  move(screen()->availableGeometry().center() - rect().center());
  QDialog::showEvent(event);
}
