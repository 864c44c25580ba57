/*
 * Keeps the browser rows in step with the shared RomList, with one row per entry. Each row holds
 * its entry's index, so sorting moves rows while the entries stay in place. After a new scan, each
 * IdentifyNextRow call fills one row in display order. Column clicks are refused until
 * identification ends, and on close the cache is saved only if it has ended.
 */
#include "library/browser_list.h"

#include <algorithm>
#include <utility>

#include "library/browser_scan.h"
#include "library/rom_directories.h"
#include "library/rom_identification.h"
#include "library/rom_list_cache.h"

namespace {

void RowsFromRomList(BrowserList& list, bool identified) {
  list.rows.clear();
  list.rows.reserve(RomList.size());
  for (std::size_t i = 0; i < RomList.size(); ++i) {
    list.rows.push_back(NewBrowserRow(static_cast<std::int32_t>(i), RomList[i]));
    // Cached entries are already identified, so their rows are filled at once; a fresh scan shows
    // only file names.
    if (identified) FillBrowserRow(list.rows.back(), RomList[i]);
  }
}

}  // namespace

std::vector<GameRecord> ScanRomDirectories(const std::string& romDir, const std::atomic<bool>* stop) {
  std::vector<GameRecord> found;
  for (const std::string& directory : SplitRomDirectories(romDir)) ScanDirectory(directory, found, stop);
  return found;
}

void RescanBrowserList(BrowserList& list, const std::string& romDir) { StartBrowserList(list, ScanRomDirectories(romDir)); }

void StartBrowserList(BrowserList& list, std::vector<GameRecord> found) {
  list.SortColumn = 0;
  list.SortDescending = 0;
  RomList = std::move(found);
  RowsFromRomList(list, false);
  SortBrowserList(list);
  // The rows are already sorted by file name here, so identification fills the rows from the top
  // of the display down.
  list.NextToIdentify = 0;
  list.Identifying = true;
}

bool IdentifyNextRow(BrowserList& list) {
  if (list.NextToIdentify >= static_cast<int>(list.rows.size())) {
    list.Identifying = false;
    return false;
  }
  BrowserRow& row = list.rows[static_cast<std::size_t>(list.NextToIdentify)];
  GameRecord& entry = RomList[static_cast<std::size_t>(row.entry)];
  IdentifyRomEntry(entry);
  FillBrowserRow(row, entry);
  ++list.NextToIdentify;
  return true;
}

FileStatus LoadBrowserListFromCache(BrowserList& list, const std::string& cachePath) {
  FileStatus status;
  LoadRomListCache(cachePath, &status);
  RowsFromRomList(list, true);
  SortBrowserList(list);
  list.Identifying = false;
  return status;
}

FileResult CloseBrowserList(const BrowserList& list, const std::string& cachePath) {
  if (!list.Identifying) return SaveRomListCache(cachePath);
  // Unfinished identification leaves some entries unread, so the cache is removed rather than
  // saved.
  return RemoveFileSafely(cachePath);
}

bool ClickBrowserColumn(BrowserList& list, int column) {
  if (list.Identifying || column < 0 || column >= kBrowserColumnCount) return false;
  // Clicking column 2 twice gives ascending (0) and then descending (1), and a later click on
  // column 3 resets to 0.
  list.SortDescending = column == list.SortColumn ? 1 - list.SortDescending : 0;
  list.SortColumn = column;
  SortBrowserList(list);
  return true;
}

void SortBrowserList(BrowserList& list) {
  std::stable_sort(list.rows.begin(), list.rows.end(), [&list](const BrowserRow& a, const BrowserRow& b) {
    return CompareBrowserRows(a, b, list.SortColumn, list.SortDescending != 0) < 0;
  });
}

int RowOfEntry(const BrowserList& list, std::int32_t entry) {
  for (std::size_t i = 0; i < list.rows.size(); ++i) {
    if (list.rows[i].entry == entry) return static_cast<int>(i);
  }
  return -1;
}
