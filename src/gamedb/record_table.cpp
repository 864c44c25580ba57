#include "gamedb/record_table.h"

namespace {

constexpr int kDatabaseOrder[] = {0, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 1,
                                  2, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15};
constexpr int kRomListOrder[] = {0, 28, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 1,
                                 2, 3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15};

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::span<const int> TableFieldOrder(RecordTable table) {
  if (table == RecordTable::kDatabase) return kDatabaseOrder;
  return kRomListOrder;
}

std::vector<std::string_view> SplitTableLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && IsLineEnd(text[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
    if (pos > start) lines.push_back(text.substr(start, pos - start));
  }
  return lines;
}

std::optional<GameRecord> ParseRecordLine(std::string_view line, RecordTable table) {
  const std::span<const int> order = TableFieldOrder(table);
  GameRecord record;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::size_t end = line.size();
    if (i + 1 < order.size()) {
      end = line.find('%', pos);
      if (end == std::string_view::npos) return std::nullopt;
    }
    SetFieldFromText(record, order[i], std::string(line.substr(pos, end - pos)));
    pos = end + 1;
  }
  return record;
}

std::vector<GameRecord> ParseRecordTable(std::string_view text, RecordTable table) {
  std::vector<GameRecord> records;
  for (std::string_view line : SplitTableLines(text)) {
    if (auto record = ParseRecordLine(line, table)) records.push_back(std::move(*record));
  }
  return records;
}

std::string FormatRecordLine(const GameRecord& record, RecordTable table) {
  const std::span<const int> order = TableFieldOrder(table);
  std::string line = FieldText(record, order[0]);
  for (std::size_t i = 1; i < order.size(); ++i) line += '%' + FieldText(record, order[i]);
  return line;
}
