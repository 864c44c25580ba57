#include "gamedb/record_file.h"

#include <string_view>

const ContainerKeys& TableKeys(RecordTable table) {
  return table == RecordTable::kDatabase ? kGameDbKeys : kGameLstKeys;
}

std::optional<Bytes> ReadPlainTable(const std::string& path, RecordTable table, FileStatus* status) {
  const FileContents stored = ReadFileContents(path);
  if (status != nullptr) *status = stored;
  if (stored.state != FileState::kRead) return std::nullopt;
  return OpenContainer(stored.bytes, TableKeys(table));
}

std::optional<std::vector<GameRecord>> ReadRecordFile(const std::string& path, RecordTable table, FileStatus* status) {
  const auto plain = ReadPlainTable(path, table, status);
  if (!plain) return std::nullopt;
  return ParseRecordTable(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()), table);
}
