#pragma once
// The browser list without its window: the rows over RomList, the search,
// the identification queue, the cache and the sort order. The main window
// shows these rows and calls these steps from its handlers and idle time.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "base/safe_write.h"
#include "library/browser_rows.h"

struct BrowserList {
  std::vector<BrowserRow> rows;  // in display order
  int SortColumn = 0;
  int SortDescending = 0;  // 1: the comparison's operands are swapped
  bool Identifying = false;
  int NextToIdentify = 0;  // row whose entry is identified next
};

// The files of a new search: each "%"-separated directory of romDir in
// order. Touches nothing shared, so it may run on a thread of its own; it
// ends early once *stop becomes true.
std::vector<GameRecord> ScanRomDirectories(const std::string& romDir, const std::atomic<bool>* stop = nullptr);

// Makes the found files the list: RomList and the rows replaced, sorted by
// file name ascending, identification starting from row 0.
void StartBrowserList(BrowserList& list, std::vector<GameRecord> found);

// New search: StartBrowserList(ScanRomDirectories(romDir)).
void RescanBrowserList(BrowserList& list, const std::string& romDir);

// One idle step: identifies the entry of row NextToIdentify and fills the
// row. False (and Identifying cleared) once every row is done.
bool IdentifyNextRow(BrowserList& list);

// Builds the rows from the cache file, every column filled, then sorts once.
// Identifying stays false: cached entries are not read again. A missing,
// unreadable or damaged cache gives an empty list; the result tells the
// first two apart from a cache that was read.
FileStatus LoadBrowserListFromCache(BrowserList& list, const std::string& cachePath);

// Program exit: writes the cache when identification has finished, else
// deletes it so that the next start searches again.
FileResult CloseBrowserList(const BrowserList& list, const std::string& cachePath);

// Column header click. Ignored (false) while identifying; the current
// column flips the direction, another column starts ascending.
bool ClickBrowserColumn(BrowserList& list, int column);

// Sorts the rows once with the current column and direction (stable).
void SortBrowserList(BrowserList& list);

// Row of a RomList entry, or -1.
int RowOfEntry(const BrowserList& list, std::int32_t entry);
