#include "library/rom_list_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/database_files.h"

namespace {

GameRecord Entry(std::uint32_t crc, const std::string& path, const std::string& name) {
  GameRecord entry;
  entry.Crc = crc;
  entry.Path = path;
  entry.EnglishName = name;
  entry.JapaneseNameBig5 = "\xC7\xD1\xC7\xA3";
  entry.Mapper = 4;
  entry.Mirroring = 2;
  entry.PrgCount = 16;
  entry.ChrCount = 32;
  entry.Company = 96;
  entry.Price = "12000";
  entry.RomType = 1;
  entry.Ano4 = -3;
  return entry;
}

class RomListCacheTest : public testing::Test {
 protected:
  void TearDown() override { RomList.clear(); }
  std::string CachePath() const { return (dir_.path() / "Game.LST").string(); }
  TempDir dir_;
};

TEST_F(RomListCacheTest, WrittenListReadsBackInOrderWithPaths) {
  const std::vector<GameRecord> entries = {
      Entry(0xFFFFFFFF, "/roms/z last.nes", "Zeta"),
      Entry(0x00000001, "/roms/sub/a.fds", ""),
      Entry(0x80000000, "/roms/\xC7\xD1 big5 dir/b.nez", "Beta"),
      Entry(0, "/roms/unreadable.nes", ""),
  };
  RomList = entries;
  ASSERT_TRUE(SaveRomListCache(CachePath()));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);  // no temporary left

  RomList.clear();
  ASSERT_TRUE(LoadRomListCache(CachePath()));
  EXPECT_EQ(RomList, entries);
}

TEST_F(RomListCacheTest, PlainLinesEndWithCrLf) {
  RomList = {Entry(0xAB, "/r/x.nes", "X")};
  ASSERT_TRUE(SaveRomListCache(CachePath()));
  const auto plain = OpenContainer(*ReadWholeFile(CachePath()), kGameLstKeys);
  ASSERT_TRUE(plain);
  EXPECT_EQ(AsText(*plain),
            "000000ab%/r/x.nes%X%%%0%\xC7\xD1\xC7\xA3%96%0%0%%12000%%1%4%2%16%32%0%0%0%0%0%0%0%0%0%0%-3\r\n");
}

TEST_F(RomListCacheTest, ADamagedCacheGivesAnEmptyList) {
  RomList = {Entry(1, "/r/a.nes", "A")};
  ASSERT_TRUE(SaveRomListCache(CachePath()));
  Bytes stored = *ReadWholeFile(CachePath());
  stored.back() ^= 0x10;
  dir_.Write("Game.LST", stored);
  RomList = {Entry(2, "/r/b.nes", "B")};
  EXPECT_FALSE(LoadRomListCache(CachePath()));
  EXPECT_TRUE(RomList.empty());

  EXPECT_FALSE(LoadRomListCache((dir_.path() / "missing.LST").string()));
}

ssize_t DiskFullAfterHalf(int fd, const void* data, std::size_t size) { return ::write(fd, data, size > 1 ? size / 2 : 0); }

// The sealed file is written safely too: cut short, the cache on the disk
// is still the old, whole one.
TEST_F(RomListCacheTest, AWriteCutShortLeavesTheCacheAsItWas) {
  RomList = {Entry(1, "/r/a.nes", "A")};
  ASSERT_TRUE(SaveRomListCache(CachePath()));
  const Bytes before = *ReadWholeFile(CachePath());

  RomList = {Entry(2, "/r/b.nes", "B"), Entry(3, "/r/c.nes", "C")};
  SafeWriteSystem.write = DiskFullAfterHalf;  // a short write, then nothing more fits
  const FileResult saved = SaveRomListCache(CachePath());
  SafeWriteSystem = RealSafeWriteCalls();
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(*ReadWholeFile(CachePath()), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);  // no temporary left
  ASSERT_TRUE(LoadRomListCache(CachePath()));
  EXPECT_EQ(RomList, (std::vector<GameRecord>{Entry(1, "/r/a.nes", "A")}));
}

}  // namespace
