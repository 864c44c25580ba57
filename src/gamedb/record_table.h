#pragma once
// The plain text form of "Game.DB" and "Game.LST": one record per line,
// fields separated by "%", lines separated by runs of CR and LF.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedb/game_record.h"

enum class RecordTable {
  kDatabase,  // "Game.DB": 28 fields, no path
  kRomList,   // "Game.LST": 29 fields, the path second
};

// The record field indexes in the order a line holds them.
std::span<const int> TableFieldOrder(RecordTable table);

// The non-empty lines of a table, without their line ends.
std::vector<std::string_view> SplitTableLines(std::string_view text);

// One line as a record; nullopt when the separators run out before the
// last field. The last field runs to the end of the line.
std::optional<GameRecord> ParseRecordLine(std::string_view line, RecordTable table);

// Every complete line of a table, in file order.
std::vector<GameRecord> ParseRecordTable(std::string_view text, RecordTable table);

// One record as a table line, without a line end.
std::string FormatRecordLine(const GameRecord& record, RecordTable table);
