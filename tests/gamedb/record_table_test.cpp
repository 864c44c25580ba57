/*
 * Tests the text form of GameRecord: parsing one %-separated line into a record, formatting a
 * record back, reading single fields from text, and splitting a whole table into lines and
 * records. Two layouts are covered: the Game.DB layout and the ROM list, which puts the file path
 * second. DatabaseLineRecord is the record expected from kDatabaseLine, and BareDatabaseLine
 * builds a minimal valid line for the separator and splitting tests.
 */
#include "gamedb/record_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A "Game.DB" line whose every field differs, in file order: CRC, the seven
// texts and numbers of indexes 16-27, then indexes 1-15.
constexpr const char* kDatabaseLine =
    "b049a8c4%Dragon%Long%Ryu%77%Big5%73%1%8%1989%4800%note%1%16%2%16%32%1%0%1%5%6%3%7%8%9%10%11";

GameRecord DatabaseLineRecord() {
  // Every value differs from the others, so a field read into the wrong member shows up as a
  // mismatch.
  GameRecord r;
  r.Crc = 0xB049A8C4;
  r.EnglishName = "Dragon";
  r.ChineseName = "Long";
  r.JapaneseName = "Ryu";
  r.JapaneseNameNumber = 77;
  r.JapaneseNameBig5 = "Big5";
  r.Company = 73;
  r.Version = 1;
  r.GameType = 8;
  r.Year = "1989";
  r.Price = "4800";
  r.Append = "note";
  r.RomType = 1;
  r.Mapper = 16;
  r.Mirroring = 2;
  r.PrgCount = 16;
  r.ChrCount = 32;
  r.Battery = 1;
  r.Trainer = 0;
  r.FourScreen = 1;
  r.RomIdAll = 5;
  r.RomIdMapper = 6;
  r.VBlankMode = 3;
  r.CycleMode = 7;
  r.Ano1 = 8;
  r.Ano2 = 9;
  r.Ano3 = 10;
  r.Ano4 = 11;
  return r;
}

TEST(RecordTable, DatabaseLineFieldsGoToTheirRecordIndexes) {
  const auto record = ParseRecordLine(kDatabaseLine, RecordTable::kDatabase);
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, DatabaseLineRecord());
  // Formatting the parsed record gives back the same characters, so parsing and formatting share
  // one field order.
  EXPECT_EQ(FormatRecordLine(*record, RecordTable::kDatabase), kDatabaseLine);
}

TEST(RecordTable, ListLineHasThePathSecond) {
  GameRecord record = DatabaseLineRecord();
  // A low CRC shows that formatting pads to eight lowercase hex digits, so 0xABCD becomes
  // 0000abcd.
  record.Crc = 0x0000ABCD;
  // The path has spaces and parentheses, which must survive both formatting and parsing unchanged.
  record.Path = "/roms/sub dir/Dragon (J).nes";
  const std::string line = FormatRecordLine(record, RecordTable::kRomList);
  EXPECT_EQ(line.rfind("0000abcd%/roms/sub dir/Dragon (J).nes%Dragon%", 0), 0u) << line;
  EXPECT_EQ(ParseRecordLine(line, RecordTable::kRomList), record);
}

// A "Game.DB" line with empty texts and zero numbers: 28 fields.
std::string BareDatabaseLine(const std::string& crc) {
  // 27 separators give 28 fields: the CRC, twelve empty fields and fifteen zeros, with the empty
  // number fields reading as 0.
  return crc + std::string(12, '%') + "%0%0%0%0%0%0%0%0%0%0%0%0%0%0%0";
}

TEST(RecordTable, ALineNeedsAllItsSeparators) {
  const std::string full = BareDatabaseLine("1");
  ASSERT_EQ(std::count(full.begin(), full.end(), '%'), 27);
  EXPECT_TRUE(ParseRecordLine(full, RecordTable::kDatabase));
  EXPECT_FALSE(ParseRecordLine(full.substr(0, full.size() - 2), RecordTable::kDatabase));  // 26 separators
  EXPECT_FALSE(ParseRecordLine(full, RecordTable::kRomList));                              // a list line has 28

  // The last field runs to the end of the line.
  const auto extra = ParseRecordLine(full + "%9", RecordTable::kDatabase);
  // The last field takes "0%9" whole, and as a number it reads only the leading 0.
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->Ano4, 0);
}

TEST(RecordTable, NumbersReadLikeScanfAndTextStaysVerbatim) {
  struct Case {
    const char* crcText;
    const char* mapperText;
    std::uint32_t crc;
    std::int32_t mapper;
  };
  // A number skips leading spaces and stops at the first character it cannot use. So " 12abc"
  // gives 12, "0x1f" reads as hex, and "", "zz" and "x1" give 0.
  const Case cases[] = {
      {"DEADBEEF", "-5", 0xDEADBEEF, -5}, {"0x1f", " 12abc", 0x1F, 12}, {"", "", 0, 0}, {"zz", "+7", 0, 7},
      {"ffffffff", "x1", 0xFFFFFFFF, 0},
  };
  for (const Case& c : cases) {
    GameRecord record;
    SetFieldFromText(record, kCrcField, c.crcText);
    SetFieldFromText(record, 1, c.mapperText);
    EXPECT_EQ(record.Crc, c.crc) << c.crcText;
    EXPECT_EQ(record.Mapper, c.mapper) << c.mapperText;
  }
  GameRecord record;
  // Leading and trailing spaces and high bytes are kept exactly as given.
  SetFieldFromText(record, 16, "  spaced  \xC7\xD1 ");
  EXPECT_EQ(record.EnglishName, "  spaced  \xC7\xD1 ");
}

TEST(RecordTable, RunsOfLineEndsSeparateRecordsAndSkippedLinesDropOut) {
  const std::string a = BareDatabaseLine("00000001");
  const std::string b = BareDatabaseLine("00000002");
  // Blank lines and runs of CR and LF are skipped. The short line is still split out but fails to
  // parse, giving three lines and two records.
  const std::string text = "\r\n\r\n" + a + "\r\r\n\n" + "short%line\n" + b;
  const auto records = ParseRecordTable(text, RecordTable::kDatabase);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Crc, 1u);
  EXPECT_EQ(records[1].Crc, 2u);
  EXPECT_EQ(SplitTableLines(text).size(), 3u);
}

}  // namespace
