#pragma once
// Reading a whole enciphered record file, "Game.DB" or "Game.LST".
#include <optional>
#include <string>
#include <vector>

#include "gamedb/database_container.h"
#include "gamedb/record_table.h"

// The key set each kind of file is enciphered with.
const ContainerKeys& TableKeys(RecordTable table);

// The file's plain table; nullopt when it is absent, cannot be read or its
// trailer does not match. status, when given, tells whether the file was
// there and read (a damaged file counts as read).
std::optional<Bytes> ReadPlainTable(const std::string& path, RecordTable table, FileStatus* status = nullptr);

// The file's complete records in file order; nullopt as ReadPlainTable.
std::optional<std::vector<GameRecord>> ReadRecordFile(const std::string& path, RecordTable table,
                                                      FileStatus* status = nullptr);
