#include "library/rom_list_cache.h"

#include <utility>

#include "gamedb/record_file.h"

std::vector<GameRecord> RomList;

bool LoadRomListCache(const std::string& path, FileStatus* status) {
  auto entries = ReadRecordFile(path, RecordTable::kRomList, status);
  RomList = entries ? std::move(*entries) : std::vector<GameRecord>{};
  return entries.has_value();
}

FileResult SaveRomListCache(const std::string& path) {
  // The table's lines end with CR LF.
  std::string text;
  for (const GameRecord& entry : RomList) text += FormatRecordLine(entry, RecordTable::kRomList) + "\r\n";
  return WriteFileSafely(path, SealContainer(Bytes(text.begin(), text.end()), TableKeys(RecordTable::kRomList)));
}
