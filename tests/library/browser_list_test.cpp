#include "library/browser_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library/rom_list_cache.h"
#include "support/ines_image.h"

namespace {

class BrowserListTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.path().string() + "/";
    InesLayout mmc1;
    mmc1.flags6 = 0x10;  // mapper 1
    dir_.Write("b.nes", MakeInesImage(mmc1));
    std::filesystem::create_directories(dir_.path() / "sub");
    dir_.Write("sub/a.nes", MakeInesImage({}));
    dir_.Write("c.nes", {'N', 'O', 'P', 'E'});  // no recognised header
    std::filesystem::create_directories(dir_.path() / "more");
    dir_.Write("more/d.fds", MakeDiskImage(1, 100));
  }
  void TearDown() override { RomList.clear(); }

  std::vector<std::string> Column(const BrowserList& list, int column) const {
    std::vector<std::string> texts;
    for (const BrowserRow& row : list.rows) texts.push_back(row.texts[static_cast<std::size_t>(column)]);
    return texts;
  }

  void IdentifyAll(BrowserList& list) const {
    while (IdentifyNextRow(list)) {
    }
  }

  TempDir dir_;
  std::string root_;
};

TEST_F(BrowserListTest, SearchListsByFileNameThenIdentificationFillsColumns) {
  BrowserList list;
  list.SortColumn = 5;
  list.SortDescending = 1;
  RescanBrowserList(list, root_ + "more/%" + root_);  // the second tree holds the first again
  EXPECT_EQ(list.SortColumn, 0);
  EXPECT_EQ(list.SortDescending, 0);
  EXPECT_TRUE(list.Identifying);
  EXPECT_EQ(Column(list, kColumnFilename), (std::vector<std::string>{"a.nes", "b.nes", "c.nes", "d.fds", "d.fds"}));
  EXPECT_EQ(Column(list, kColumnMapper), std::vector<std::string>(5, ""));

  IdentifyAll(list);
  EXPECT_FALSE(list.Identifying);
  EXPECT_EQ(list.NextToIdentify, 5);
  // c.nes is no game image and says so.
  EXPECT_EQ(Column(list, kColumnMapper), (std::vector<std::string>{"0", "1", "-", "20", "20"}));
  EXPECT_EQ(Column(list, kColumnEnglishName)[2], kNotAGameImage);
  EXPECT_EQ(Column(list, kColumnCompany), (std::vector<std::string>{"Unknown", "Unknown", "", "Unknown", "Unknown"}));
  const GameRecord& unreadable = RomList[static_cast<std::size_t>(list.rows[2].entry)];
  EXPECT_EQ(unreadable.RomType, 0);
  EXPECT_EQ(unreadable.Crc, 0u);
  EXPECT_EQ(unreadable.Path, root_ + "c.nes");
  EXPECT_EQ(RomList[static_cast<std::size_t>(list.rows[1].entry)].RomType, 1);
}

TEST_F(BrowserListTest, ColumnClicksSortAndResetDirection) {
  BrowserList list;
  RescanBrowserList(list, root_);
  EXPECT_FALSE(ClickBrowserColumn(list, kColumnPrice));  // ignored while identifying
  IdentifyAll(list);
  const char* prices[] = {"12000", "500", "", "4800"};
  for (std::size_t i = 0; i < list.rows.size(); ++i) list.rows[i].texts[kColumnPrice] = prices[i];
  ASSERT_TRUE(ClickBrowserColumn(list, kColumnPrice));
  EXPECT_EQ(Column(list, kColumnPrice), (std::vector<std::string>{"", "500", "4800", "12000"}));
  ASSERT_TRUE(ClickBrowserColumn(list, kColumnPrice));
  EXPECT_EQ(list.SortDescending, 1);
  EXPECT_EQ(Column(list, kColumnPrice), (std::vector<std::string>{"12000", "4800", "500", ""}));

  ASSERT_TRUE(ClickBrowserColumn(list, kColumnMapper));
  EXPECT_EQ(list.SortDescending, 0);  // a new column starts ascending
  ASSERT_TRUE(ClickBrowserColumn(list, kColumnMapper));
  EXPECT_EQ(Column(list, kColumnMapper), (std::vector<std::string>{"20", "1", "0", "-"}));  // no game image last
  ASSERT_TRUE(ClickBrowserColumn(list, kColumnFilename));
  EXPECT_EQ(list.SortDescending, 0);
  EXPECT_EQ(Column(list, kColumnFilename), (std::vector<std::string>{"a.nes", "b.nes", "c.nes", "d.fds"}));
  EXPECT_EQ(RowOfEntry(list, list.rows[3].entry), 3);
  EXPECT_EQ(RowOfEntry(list, 99), -1);
}

TEST_F(BrowserListTest, CacheWrittenAfterIdentificationAndDeletedDuringIt) {
  const std::string cache = root_ + "Game.LST";
  BrowserList list;
  RescanBrowserList(list, root_);
  IdentifyNextRow(list);
  ASSERT_TRUE(CloseBrowserList(list, root_ + "missing.LST"));  // nothing to delete is fine
  IdentifyAll(list);
  ASSERT_TRUE(CloseBrowserList(list, cache));
  ASSERT_TRUE(std::filesystem::exists(cache));
  const std::vector<BrowserRow> identified = list.rows;

  // The next start lists the same rows without reading any image.
  for (const char* name : {"b.nes", "sub/a.nes", "c.nes", "more/d.fds"}) std::filesystem::remove(dir_.path() / name);
  BrowserList cached;
  LoadBrowserListFromCache(cached, cache);
  EXPECT_FALSE(cached.Identifying);
  ASSERT_EQ(cached.rows.size(), identified.size());
  for (std::size_t i = 0; i < identified.size(); ++i) EXPECT_EQ(cached.rows[i].texts, identified[i].texts) << i;

  RescanBrowserList(cached, root_);  // an unfinished search deletes the cache at exit
  ASSERT_TRUE(CloseBrowserList(cached, cache));
  EXPECT_FALSE(std::filesystem::exists(cache));
}

TEST_F(BrowserListTest, DamagedCacheGivesEmptyList) {
  dir_.Write("Game.LST", {1, 2, 3});
  BrowserList list;
  list.rows.resize(2);
  LoadBrowserListFromCache(list, root_ + "Game.LST");
  EXPECT_TRUE(list.rows.empty());
  EXPECT_TRUE(RomList.empty());
}

}  // namespace
