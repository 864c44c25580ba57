#include "library/rom_identification.h"

#include <gtest/gtest.h>

#include "base/image_crc.h"
#include "gamedb/game_database.h"
#include "session/game_image.h"
#include "support/database_files.h"

namespace {

class RomIdentificationTest : public testing::Test {
 protected:
  void TearDown() override {
    GameDatabase.clear();
    ReleaseImageFile();
    CurrentImage.path.clear();
  }
  TempDir dir_;
};

TEST_F(RomIdentificationTest, AListedImageTakesEveryAttributeAndKeepsItsPath) {
  const auto image = MakeInesImage({.prgBanks16K = 2, .chrBanks8K = 1, .flags6 = 0x41});  // mapper 4, vertical
  const std::uint32_t crc = ComputeImageCrc(image.data() + 16, image.size() - 16);
  char row[128];
  std::snprintf(row, sizeof row,
                "%08x%%Known%%%%%%0%%%%63%%1%%1%%1987%%%%%%1%%34%%2%%2%%1%%1%%0%%0%%0%%0%%0%%0%%0%%0%%0%%0", crc);
  ASSERT_TRUE(LoadGameDatabase(WriteSealedTable(dir_, "Game.DB", row, kGameDbKeys)));

  GameRecord entry;
  entry.Path = dir_.Write("known.nes", image);
  IdentifyRomEntry(entry);
  EXPECT_EQ(entry.Crc, crc);
  EXPECT_EQ(entry.Mapper, 34);
  EXPECT_EQ(entry.Battery, 1);
  EXPECT_EQ(entry.VBlankMode, 2);  // mapper 34's timing mode
  EXPECT_EQ(entry.EnglishName, "Known");
  EXPECT_EQ(entry.Company, 63);
  EXPECT_EQ(entry.Year, "1987");
  EXPECT_EQ(entry.RomType, 1);
  EXPECT_EQ(entry.Path, (dir_.path() / "known.nes").string());
  EXPECT_EQ(CurrentImage.size, 0u);  // the image data is released

  GameRecord disk;
  disk.Path = dir_.Write("side.fds", MakeDiskImage(2, 65500 * 2));
  IdentifyRomEntry(disk);
  EXPECT_EQ(disk.RomType, 2);
  EXPECT_EQ(disk.Mapper, 20);
  EXPECT_EQ(disk.PrgCount, 2);
  EXPECT_EQ(disk.EnglishName, "");
}

TEST_F(RomIdentificationTest, ListsNes20ImagesUnderTheirTrueMapper) {
  // The browser reads headers as the loader does: mapper 66, and mapper 28
  // (which does not run) listed as 28, not as 2 and 12.
  struct Case {
    std::uint8_t flags6, flags7;
    int mapper;
  };
  for (const Case c : {Case{0x20, 0x48, 66}, Case{0xC0, 0x18, 28}}) {
    GameRecord entry;
    entry.Path = dir_.Write("nes20_" + std::to_string(c.mapper) + ".nes", MakeInesImage({.prgBanks16K = 2, .flags6 = c.flags6, .flags7 = c.flags7}));
    IdentifyRomEntry(entry);
    EXPECT_EQ(entry.Mapper, c.mapper);
    EXPECT_EQ(entry.PrgCount, 2);
  }
}

TEST_F(RomIdentificationTest, AnUnreadableFileGetsZerosNotThePreviousImagesValues) {
  GameRecord known;
  known.Path = dir_.Write("m4.nes", MakeInesImage({.prgBanks16K = 2, .flags6 = 0x4B}));
  IdentifyRomEntry(known);
  ASSERT_EQ(known.Mapper, 4);

  const std::string paths[] = {
      dir_.Write("text.nes", {'n', 'o', 't', ' ', 'a', ' ', 'g', 'a', 'm', 'e', 0, 0, 0, 0, 0, 0}),
      (dir_.path() / "missing.nes").string(),
  };
  for (const std::string& path : paths) {
    GameRecord entry;
    entry.Path = path;
    entry.EnglishName = "old";
    IdentifyRomEntry(entry);
    GameRecord expected;
    expected.Path = path;
    EXPECT_EQ(entry, expected) << path;
  }
}

}  // namespace
