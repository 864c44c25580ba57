/*
 * Tests the in-memory game database: loading the sealed Game.DB into rows sorted by CRC, looking
 * rows up, and how ApplyGameDatabase rewrites the cart state, game type and display texts of the
 * loaded image. The database, cart, image and texts are globals shared with the loader, so the
 * fixture resets them before and after each test. Some tests go through LoadGame with a real file.
 * Others set Cart by hand with ReadImage and call ApplyGameDatabase directly, which is how the
 * per-CRC and per-mapper rules for VBlank mode, mapper 16 serial memory and a one-byte image patch
 * are covered.
 */
#include "gamedb/game_database.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/image_crc.h"
#include "core/console_memory.h"
#include "mappers/mapper16_eeprom.h"
#include "session/game_image.h"
#include "session/game_session.h"
#include "support/database_files.h"

namespace {

// A "Game.DB" line: CRC, texts and numbers 16-27, then fields 1-15.
std::string DbLine(std::uint32_t crc, const std::string& name, int romType, int mapper, int mirroring, int prg, int chr,
                   int battery, int vblankMode = 0) {
  // The 256-byte buffer fits only short names, because snprintf truncates a longer line instead of
  // writing past the end.
  char line[256];
  // Each %% prints one separator. The text fields other than the name are fixed, for example
  // company 66, Japanese number 5 and price "4900". The trailing numbers are 0 for trainer and
  // four-screen, 11 and 12 for the two ROM ids, then vblankMode, then 13 to 17.
  std::snprintf(line, sizeof line,
                "%08x%%%s%%cn%%jp%%5%%big5%%66%%1%%6%%1986%%4900%%ok%%%d%%%d%%%d%%%d%%%d%%%d%%0%%0%%"
                "11%%12%%%d%%13%%14%%15%%16%%17\r\n",
                crc, name.c_str(), romType, mapper, mirroring, prg, chr, battery, vblankMode);
  return line;
}

class GameDatabaseTest : public testing::Test {
 protected:
  // The reset runs on both sides so that no test sees rows, an open image file or texts left by
  // another test.
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    GameDatabase.clear();
    ReleaseImageFile();
    CurrentImage.path.clear();
    Cart = CartInfo{};
    CurrentGameType = kGameNone;
    CurrentImageTexts = ImageTexts{};
  }

  void LoadDatabase(const std::string& table) {
    // The table text is sealed with the Game.DB keys into the temporary directory, and a failed
    // load is recorded as a fatal failure inside this helper.
    ASSERT_TRUE(LoadGameDatabase(WriteSealedTable(dir_, "Game.DB", table, kGameDbKeys)));
  }

  // Cart state as the image reader leaves it, for the built-in fix rules.
  static void ReadImage(std::uint32_t crc, std::uint32_t mapper) {
    // Starting from a default CartInfo means each case sees only its own CRC and mapper, with no
    // values left over from the case before.
    Cart = CartInfo{};
    Cart.ImageCrc = crc;
    Cart.MapperNumber = mapper;
    CurrentGameType = kGameInes;
  }

  // Owns the temporary directory that the sealed tables and images are written into.
  TempDir dir_;
};

TEST_F(GameDatabaseTest, AKnownImageTakesTheRowsHeaderValuesAndTexts) {
  // Flags6 0x50 puts 5 in the header's mapper nibble, which the row's mapper 0 has to override.
  const auto image = MakeInesImage({.prgBanks16K = 2, .chrBanks8K = 1, .flags6 = 0x50});  // header: mapper 5
  const std::string path = dir_.Write("game.nes", image);
  // The CRC skips the 16-byte header and covers only the data that the database rows are keyed on.
  const std::uint32_t crc = ComputeImageCrc(image.data() + 16, image.size() - 16);
  LoadDatabase(DbLine(crc, "Right Game", 1, 0, 2, 1, 1, 1, 3));

  GameSession session;
  ASSERT_TRUE(LoadGame(session, path)) << LastLoadError();  // runs with the row's mapper 0
  EXPECT_EQ(Cart.MapperNumber, 0u);
  EXPECT_EQ(Cart.Mirroring, kMirrorVertical);
  // The row's single bank replaces the header's two, giving 1 * 16384 bytes of PRG and 1 * 8192
  // bytes of CHR.
  EXPECT_EQ(Cart.PrgRomBanks16K, 1u);
  EXPECT_EQ(Cart.PrgRomSize, 16384u);
  EXPECT_EQ(Cart.ChrRomSize, 8192u);
  EXPECT_EQ(Cart.HasBattery, 1u);
  EXPECT_EQ(Cart.RomIdAll, 11u);
  EXPECT_EQ(Cart.Ano4, 17u);
  EXPECT_EQ(Cart.VBlankMode, 0u);  // the row's 3 is always recomputed
  EXPECT_EQ(PrgRom[0], 0);         // first 16 KB of the file's PRG
  EXPECT_EQ(CurrentImageTexts.EnglishName, "Right Game");
  // The company and the Japanese name number come from DbLine's fixed text fields.
  EXPECT_EQ(CurrentImageTexts.Company, 66);
  EXPECT_EQ(CurrentImageTexts.JapaneseNameNumber, 5);
  EXPECT_EQ(CurrentImageTexts.Price, "4900");
  FreeGame(session);
}

TEST_F(GameDatabaseTest, AnUnknownImageKeepsItsHeaderAndLosesThePreviousTexts) {
  LoadDatabase(DbLine(0x11111111, "Other", 1, 4, 1, 8, 8, 0));
  CurrentImageTexts.EnglishName = "stale";
  CurrentImageTexts.Company = 3;
  ReadImage(0x22222222, 2);
  Cart.PrgRomBanks16K = 8;
  // No row matches this CRC, so header mapper 2 and its eight banks stay, while the stale texts
  // are reset to empty and zero.
  ApplyGameDatabase();
  EXPECT_EQ(Cart.MapperNumber, 2u);
  EXPECT_EQ(Cart.PrgRomBanks16K, 8u);
  EXPECT_EQ(CurrentGameType, kGameInes);
  EXPECT_EQ(CurrentImageTexts.EnglishName, "");
  EXPECT_EQ(CurrentImageTexts.Company, 0);
}

TEST_F(GameDatabaseTest, LookupIsByUnsignedCrcAndTakesTheFirstOfEqualRows) {
  // The rows are out of order and two share a CRC. Sorting compares CRCs as unsigned, so
  // 0xFFFFFFF0 comes last, and the lookup must return the 0x7FFFFFFF row written first.
  LoadDatabase(DbLine(0xFFFFFFF0, "high", 1, 3, 1, 1, 1, 0) + DbLine(0x7FFFFFFF, "first", 1, 1, 1, 1, 1, 0) +
               DbLine(0x00000010, "low", 1, 2, 1, 1, 1, 0) + DbLine(0x7FFFFFFF, "second", 1, 7, 1, 1, 1, 0));
  ASSERT_EQ(GameDatabase.size(), 4u);
  EXPECT_EQ(GameDatabase.front().EnglishName, "low");
  EXPECT_EQ(GameDatabase.back().EnglishName, "high");
  ASSERT_NE(FindGameRecord(0x7FFFFFFF), nullptr);
  EXPECT_EQ(FindGameRecord(0x7FFFFFFF)->EnglishName, "first");
  // A CRC next to a real one, or the top value, finds nothing instead of the nearest row.
  EXPECT_EQ(FindGameRecord(0x7FFFFFFE), nullptr);
  EXPECT_EQ(FindGameRecord(0xFFFFFFFF), nullptr);
}

TEST_F(GameDatabaseTest, AMissingOrDamagedDatabaseIsEmpty) {
  LoadDatabase(DbLine(1, "x", 1, 0, 1, 1, 1, 0));
  // A failed load also clears the table that was loaded before it.
  EXPECT_FALSE(LoadGameDatabase((dir_.path() / "none.DB").string()));
  EXPECT_TRUE(GameDatabase.empty());

  Bytes stored = SealContainer(AsBytes(DbLine(1, "x", 1, 0, 1, 1, 1, 0)), kGameDbKeys);
  // One flipped bit in the sealed bytes makes the load fail, and the table is again left empty.
  stored[3] ^= 0x80;
  EXPECT_FALSE(LoadGameDatabase(dir_.Write("bad.DB", stored)));
  EXPECT_TRUE(GameDatabase.empty());
}

TEST_F(GameDatabaseTest, ARowCanChangeTheImageType) {
  // With rom type 2 the image becomes a disk image, with the row's mapper and bank count.
  LoadDatabase(DbLine(0x0BADF00D, "disk", 2, 20, 1, 2, 0, 0));
  ReadImage(0x0BADF00D, 0);
  ApplyGameDatabase();
  EXPECT_EQ(CurrentGameType, kGameDisk);
  EXPECT_EQ(Cart.MapperNumber, 20u);
  EXPECT_EQ(Cart.PrgRomBanks16K, 2u);
}

TEST_F(GameDatabaseTest, BankCountsNoHeaderCanHoldAreNotTaken) {
  // A negative or huge count would wrap the byte sizes.
  LoadDatabase(DbLine(0x0000BEEF, "bad counts", 1, 0, 1, -1, 262144, 0));
  ReadImage(0x0000BEEF, 0);
  Cart.PrgRomBanks16K = 2;
  Cart.PrgRomSize = 32768;
  Cart.ChrRomBanks8K = 1;
  Cart.ChrRomSize = 8192;
  ApplyGameDatabase();
  EXPECT_EQ(Cart.PrgRomBanks16K, 2u);
  EXPECT_EQ(Cart.PrgRomSize, 32768u);
  EXPECT_EQ(Cart.ChrRomBanks8K, 1u);
  EXPECT_EQ(Cart.ChrRomSize, 8192u);
  EXPECT_EQ(CurrentImageTexts.EnglishName, "bad counts");
}

TEST_F(GameDatabaseTest, VBlankModeComesFromTheCrcListThenTheMapperList) {
  struct Case {
    std::uint32_t crc, mapper, mode;
  };
  // The mapper list is applied after the CRC list, and its value wins where it matches. For
  // example, 0xABBF7217 gives 1 with mapper 0 but 2 with mapper 34, and 0xBF4F4BA6 drops from 3 to
  // 1 with mapper 225. An unlisted CRC with mapper 0 or 78 ends at 0.
  const Case cases[] = {
      {0xBF4F4BA6, 0, 3},   {0x06144B4A, 0, 2},   {0x894EFDBC, 4, 2},   {0xDB05106E, 1, 2},   {0xABBF7217, 0, 1},
      {0xDC33AED8, 0, 1},   {0x29449BA9, 0, 1},   {0x067BD24C, 0, 1},   {0x1028FC27, 0, 1},   {0x50DA4867, 0, 1},
      {0x7980C4F7, 0, 1},   {0x12345678, 0, 0},   {0x12345678, 34, 2},  {0xABBF7217, 34, 2},  {0x12345678, 77, 2},
      {0xBF4F4BA6, 225, 1}, {0x12345678, 226, 1}, {0x12345678, 227, 1}, {0x12345678, 255, 1}, {0x12345678, 78, 0},
  };
  for (const Case& c : cases) {
    ReadImage(c.crc, c.mapper);
    // Presetting 3 shows that a 0 result is written by the rules and not left over from before.
    Cart.VBlankMode = 3;
    ApplyGameDatabase();
    EXPECT_EQ(Cart.VBlankMode, c.mode) << std::hex << c.crc << " mapper " << std::dec << c.mapper;
  }
}

TEST_F(GameDatabaseTest, Mapper16GetsABatteryAClearedSerialMemoryAndItsChipType) {
  // The mapper can also come from the database row.
  LoadDatabase(DbLine(0xE170404C, "from row", 1, 16, 1, 16, 16, 0));
  struct Case {
    std::uint32_t crc, headerMapper, type;
  };
  // Each listed CRC sets its own chip type, and any other CRC on mapper 16 gets type 0.
  const Case cases[] = {
      {0xB049A8C4, 16, 1}, {0xDCB972CE, 16, 2}, {0xE170404C, 4, 2}, {0x183859D2, 16, 2}, {0x00000001, 16, 0},
  };
  for (const Case& c : cases) {
    ReadImage(c.crc, c.headerMapper);
    // The 0xA5 fill and type 9 are overwritten by each apply, so stale serial memory and chip type
    // cannot carry over.
    std::fill(std::begin(Mapper16Eeprom), std::end(Mapper16Eeprom), 0xA5);
    Mapper16EepromType = 9;
    ApplyGameDatabase();
    EXPECT_EQ(Cart.HasBattery, 1u) << std::hex << c.crc;
    EXPECT_EQ(Mapper16EepromType, c.type) << std::hex << c.crc;
    EXPECT_EQ(std::count(std::begin(Mapper16Eeprom), std::end(Mapper16Eeprom), 0), 256) << std::hex << c.crc;
  }

  ReadImage(0xB049A8C4, 4);  // not mapper 16: nothing touched
  Mapper16EepromType = 9;
  Mapper16Eeprom[0] = 0xA5;
  ApplyGameDatabase();
  // HasBattery keeps the default 0 that ReadImage left.
  EXPECT_EQ(Cart.HasBattery, 0u);
  EXPECT_EQ(Mapper16EepromType, 9u);
  EXPECT_EQ(Mapper16Eeprom[0], 0xA5);
}

TEST_F(GameDatabaseTest, OneImageGetsAByteAt0x1FFF9OnlyWhenItIsThatLong) {
  struct Case {
    std::uint32_t crc;
    std::size_t size;
    bool patched;
  };
  // The patch writes index 0x1FFF9, so the image needs a size of at least 0x1FFFA. One byte
  // shorter, an empty image or another CRC leaves the data untouched.
  const Case cases[] = {
      {0xAAF49344, 0x1FFFA, true}, {0xAAF49344, 0x1FFF9, false}, {0xAAF49344, 0, false}, {0xAAF49345, 0x20000, false}};
  for (const Case& c : cases) {
    ReadImage(c.crc, 0);
    CurrentImage.data.assign(c.size, 0x00);
    CurrentImage.size = static_cast<std::uint32_t>(c.size);
    ApplyGameDatabase();
    // The data is all zeros beforehand, so counting 0xFE shows that exactly one byte changed.
    EXPECT_EQ(std::count(CurrentImage.data.begin(), CurrentImage.data.end(), 0xFE), c.patched ? 1 : 0) << c.size;
    if (c.patched) {
      EXPECT_EQ(CurrentImage.data[0x1FFF9], 0xFE);
    }
  }
}

}  // namespace
