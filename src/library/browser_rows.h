#pragma once
// The browser list's rows: the eleven column texts of an entry and the row
// comparison the list is sorted with.
#include <array>
#include <cstdint>
#include <string>

#include "gamedb/game_record.h"

constexpr int kBrowserColumnCount = 11;

enum BrowserColumn : int {
  kColumnFilename,
  kColumnMapper,
  kColumnEnglishName,
  kColumnChineseName,
  kColumnJapaneseName,
  kColumnJapaneseNameBig5,
  kColumnCompany,
  kColumnGameType,
  kColumnVersion,
  kColumnYear,
  kColumnPrice,
};

extern const char* const BrowserColumnTitles[kBrowserColumnCount];

struct BrowserRow {
  std::int32_t entry = 0;   // index into RomList
  std::int32_t mapper = 0;  // the entry's Mapper, compared as a number
  std::array<std::string, kBrowserColumnCount> texts;  // texts[0] is the caption
};

// The file name: the part of the path after its last "/".
std::string FileNameOfPath(const std::string& path);

// What an identified file that is no game image shows under "English Name"
// (its "Mapper" shows "-").
extern const char* const kNotAGameImage;

// A new row shows only the file name; the other columns wait for identification.
BrowserRow NewBrowserRow(std::int32_t entry, const GameRecord& record);
// Fills every column but the caption from an identified entry; a file
// that is no game image (RomType 0) is shown as such.
void FillBrowserRow(BrowserRow& row, const GameRecord& record);

// Negative, zero or positive as a sorts before, with, or after b on the
// column; descending swaps the operands.
int CompareBrowserRows(const BrowserRow& a, const BrowserRow& b, int column, bool descending);

// A "Price" text as a number: decimal, an empty or non-numeric text is 0.
std::int64_t PriceValue(const std::string& text);
