#include "library/browser_rows.h"

#include <gtest/gtest.h>

namespace {

BrowserRow Row(int column, const std::string& text, std::int32_t mapper = 0) {
  BrowserRow row;
  row.mapper = mapper;
  row.texts[static_cast<std::size_t>(column)] = text;
  return row;
}

TEST(BrowserRowsTest, ComparisonPerColumn) {
  const struct {
    int column;
    BrowserRow a, b;
    int sign;  // of compare(a, b), ascending
  } cases[] = {
      {kColumnPrice, Row(kColumnPrice, "4800"), Row(kColumnPrice, "12000"), -1},  // numeric, not text
      {kColumnPrice, Row(kColumnPrice, ""), Row(kColumnPrice, "500"), -1},        // empty counts as 0
      {kColumnPrice, Row(kColumnPrice, "abc"), Row(kColumnPrice, "0"), 0},        // non-numeric counts as 0
      {kColumnPrice, Row(kColumnPrice, "-5"), Row(kColumnPrice, ""), -1},
      {kColumnMapper, Row(kColumnMapper, "100", 100), Row(kColumnMapper, "20", 20), 1},
      {kColumnMapper, Row(kColumnMapper, "", -1), Row(kColumnMapper, "", 0), -1},  // signed
      {kColumnJapaneseName, Row(kColumnJapaneseName, "B"), Row(kColumnJapaneseName, "a"), -1},  // ordinal
      {kColumnJapaneseName, Row(kColumnJapaneseName, "ab"), Row(kColumnJapaneseName, "abc"), -1},
      {kColumnJapaneseName, Row(kColumnJapaneseName, "\xC7\xD1"), Row(kColumnJapaneseName, "z"), 1},  // bytes unsigned
      {kColumnYear, Row(kColumnYear, "1986"), Row(kColumnYear, "1985"), 1},
      {kColumnFilename, Row(kColumnFilename, "a.nes"), Row(kColumnFilename, "a.nes"), 0},
      {kColumnCompany, Row(kColumnCompany, "Capcom"), Row(kColumnCompany, "Konami"), -1},
  };
  for (const auto& c : cases) {
    const int ascending = CompareBrowserRows(c.a, c.b, c.column, false);
    const int descending = CompareBrowserRows(c.a, c.b, c.column, true);
    EXPECT_EQ((ascending > 0) - (ascending < 0), c.sign) << "column " << c.column;
    EXPECT_EQ((descending > 0) - (descending < 0), -c.sign) << "column " << c.column;
  }
}

TEST(BrowserRowsTest, RowTextsFromEntry) {
  GameRecord record;
  record.Path = "/roms/sub/Game One.nes";
  record.Mapper = 4;
  record.EnglishName = "Game One";
  record.JapaneseNameBig5 = "\xC7\xD1";
  record.Company = 0;     // out of range
  record.GameType = 1;    // the code, not the name
  record.Version = 99;    // out of range
  record.Year = "1988";
  record.Price = "4800";
  record.RomType = 1;
  BrowserRow row = NewBrowserRow(7, record);
  EXPECT_EQ(row.entry, 7);
  EXPECT_EQ(row.texts[kColumnFilename], "Game One.nes");
  EXPECT_EQ(row.texts[kColumnMapper], "");  // not identified yet
  FillBrowserRow(row, record);
  EXPECT_EQ(row.mapper, 4);
  const std::array<std::string, kBrowserColumnCount> expected = {
      "Game One.nes", "4", "Game One", "", "", "\xC7\xD1", "Unknown", "ACT", "Unknown", "1988", "4800"};
  EXPECT_EQ(row.texts, expected);

  // A file that is no game image (empty, text, unreadable) says so instead of "Mapper 0".
  record.RomType = 0;
  record.Mapper = 0;
  FillBrowserRow(row, record);
  const std::array<std::string, kBrowserColumnCount> notAGame = {"Game One.nes", "-", kNotAGameImage, "", "", "",
                                                                 "",             "",  "",             "", ""};
  EXPECT_EQ(row.texts, notAGame);
  EXPECT_LT(row.mapper, 0);
}

TEST(BrowserRowsTest, PriceValues) {
  EXPECT_EQ(PriceValue("12000"), 12000);
  EXPECT_EQ(PriceValue(""), 0);
  EXPECT_EQ(PriceValue("4800yen"), 0);
  EXPECT_EQ(PriceValue("-3"), -3);
}

}  // namespace
