/*
 * Builds browser rows from game records and orders them. A row starts with only its file name,
 * gets the other columns once its record is identified, and is compared per column by number, by
 * byte order or by the user's locale. The texts are indexed by BrowserColumn, whose order matches
 * BrowserColumnTitles.
 */
#include "library/browser_rows.h"

#include <charconv>
#include <cstring>

#include "gamedb/display_tables.h"

const char* const BrowserColumnTitles[kBrowserColumnCount] = {
    "Filename", "Mapper",    "English Name", "Chinese Name", "Japanese Name", "Jap Name (BIG5)",
    "Company",  "Game Type", "Version",      "Year",         "Price",
};

const char* const kNotAGameImage = "(not a game image)";

namespace {

// Text columns follow the user's collation (LC_COLLATE), case included.
int LocaleCompare(const std::string& a, const std::string& b) { return std::strcoll(a.c_str(), b.c_str()); }

int OrdinalCompare(const std::string& a, const std::string& b) { return a.compare(b); }

template <typename T>
int Sign(T a, T b) {
  // Needs only operator< and returns -1, 0 or 1, so the mapper and price columns compare like the
  // text columns.
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

std::string FileNameOfPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // "/roms/a.nes" gives "a.nes", and a path with no "/" is returned whole.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

BrowserRow NewBrowserRow(std::int32_t entry, const GameRecord& record) {
  BrowserRow row;
  row.entry = entry;
  row.texts[kColumnFilename] = FileNameOfPath(record.Path);
  return row;
}

void FillBrowserRow(BrowserRow& row, const GameRecord& record) {
  row.mapper = record.Mapper;
  if (record.RomType == 0) {
    // Empty, unreadable or of another kind: say so rather than "Mapper 0".
    row.mapper = -1;  // sorts before every game
    // Clears every text left from an earlier fill, so a re-identified entry keeps no stale
    // columns.
    for (int column = kColumnMapper; column < kBrowserColumnCount; ++column) row.texts[column].clear();
    row.texts[kColumnMapper] = "-";
    row.texts[kColumnEnglishName] = kNotAGameImage;
    return;
  }
  row.texts[kColumnMapper] = std::to_string(record.Mapper);
  row.texts[kColumnEnglishName] = record.EnglishName;
  row.texts[kColumnChineseName] = record.ChineseName;
  row.texts[kColumnJapaneseName] = record.JapaneseName;
  row.texts[kColumnJapaneseNameBig5] = record.JapaneseNameBig5;
  row.texts[kColumnCompany] = CompanyText(record.Company);
  row.texts[kColumnGameType] = GameTypeCodeText(record.GameType);
  row.texts[kColumnVersion] = VersionText(record.Version);
  row.texts[kColumnYear] = record.Year;
  row.texts[kColumnPrice] = record.Price;
}

std::int64_t PriceValue(const std::string& text) {
  std::int64_t value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Only a text that parses completely counts: "1200" is 1200, while "1200x", an empty text or an
  // out-of-range number give 0.
  return error == std::errc() && stop == end ? value : 0;
}

int CompareBrowserRows(const BrowserRow& a, const BrowserRow& b, int column, bool descending) {
  // Swapping the operands rather than negating the result keeps ties at 0, so the stable sort
  // keeps tied rows in their order in both directions.
  const BrowserRow& left = descending ? b : a;
  const BrowserRow& right = descending ? a : b;
  switch (column) {
    case kColumnMapper:
      return Sign(left.mapper, right.mapper);
    case kColumnJapaneseName:
      return OrdinalCompare(left.texts[column], right.texts[column]);
    case kColumnPrice:
      return Sign(PriceValue(left.texts[column]), PriceValue(right.texts[column]));
    default:
      // An unknown column compares equal and leaves the order as it is.
      if (column < 0 || column >= kBrowserColumnCount) return 0;
      return LocaleCompare(left.texts[column], right.texts[column]);
  }
}
