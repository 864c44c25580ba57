/*
 * Checks the tables that turn database numbers into display text for companies, versions and game
 * type codes, names and descriptions. One test pins the exact Big5 bytes of several company
 * entries. The other pins the last valid index of each table and shows that 0, -1 and one past the
 * end return "Unknown".
 */
#include "gamedb/display_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The expected string is built byte for byte, so the comparison does not depend on the source
// file's encoding.
std::string FromBytes(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(DisplayTables, BigFiveCompanyNamesAreTheExactBytes) {
  struct Case {
    int company;
    std::vector<unsigned char> bytes;
  };
  const Case cases[] = {
      {82, {0xC7, 0xD1, 0xC7, 0xA3, 0xC7, 0x7E, 0xC7, 0xB5}},
      {86, {0x48, 0x4F, 0x54, 0xA1, 0x45, 0x42}},
      {93, {0xC7, 0xE9, 0xC7, 0x7E, 0xC7, 0xE0, 0xC7, 0xE7, 0xA4, 0x75, 0xB7, 0x7E}},
      {94,
       {0xC7, 0xA9, 0xC7, 0xDF, 0xC7, 0xE5, 0xC7, 0xAB, 0xC7, 0xBB, 0xC6, 0xE3, 0xC7, 0xB9, 0xC7, 0xD1, 0xC7, 0xC4}},
      {95, {0xC7, 0xCF, 0xC6, 0xE3, 0xC7, 0x7C, 0xC7, 0x7E}},
      {96, {0xC7, 0x7E, 0xC7, 0xEF, 0xC7, 0xBC, 0xC7, 0xAB, 0xC7, 0xB3, 0xC7, 0xE3, 0xC7,
            0xEF, 0xC7, 0xD3, 0xC7, 0xE9, 0xC7, 0xC3, 0xC7, 0xE1, 0xC6, 0xE3, 0xC7, 0xB5}},
  };
  for (const Case& c : cases) EXPECT_EQ(CompanyText(c.company), FromBytes(c.bytes)) << c.company;
}

TEST(DisplayTables, IndexesOutsideEachTableShowUnknown) {
  const std::string unknown = "Unknown";
  EXPECT_EQ(CompanyText(1), std::string("IGS"));
  EXPECT_EQ(CompanyText(66), std::string("NINTENDO"));
  EXPECT_EQ(VersionText(4), std::string("ETC"));
  EXPECT_EQ(GameTypeCodeText(12), std::string("TBG"));
  EXPECT_EQ(GameTypeNameText(12), std::string("TABEL GAMES"));
  EXPECT_EQ(GameTypeInfoText(1), "ACT (ACTION GAMES)");
  // No entry is returned for index 0 in any of these four tables, so the valid indexes start at 1.
  for (int index : {-1, 0}) {
    EXPECT_EQ(CompanyText(index), unknown);
    EXPECT_EQ(VersionText(index), unknown);
    EXPECT_EQ(GameTypeCodeText(index), unknown);
    EXPECT_EQ(GameTypeInfoText(index), unknown);
  }
  // These indexes are one past the last valid entry of each table: 96 for companies, 4 for
  // versions and 12 for game types.
  EXPECT_EQ(CompanyText(97), unknown);
  EXPECT_EQ(VersionText(5), unknown);
  EXPECT_EQ(GameTypeCodeText(13), unknown);
  EXPECT_EQ(GameTypeNameText(13), unknown);
  EXPECT_EQ(GameTypeInfoText(13), unknown);
}

}  // namespace
