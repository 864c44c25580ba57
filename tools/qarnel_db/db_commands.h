#pragma once
// The commands of qarnel-db, the tool for people who keep game databases.
#include <optional>
#include <string>
#include <vector>

#include "gamedb/record_file.h"

// Which file kind a path names: "--db"/"--lst" when given, else the name's
// extension (".DB" or ".LST", any case); nullopt when neither tells.
std::optional<RecordTable> TableKindFor(const std::string& path, std::optional<RecordTable> given);

// The plain table of a file; nullopt, with the reason on stderr, when the
// file cannot be read or its check sum does not match.
std::optional<Bytes> ReadPlainTableOrExplain(const std::string& file, RecordTable kind);

// Each returns the process exit code and reports errors on stderr.
int DecodeCommand(const std::string& file, RecordTable kind);
int EncodeCommand(const std::string& table, const std::string& out, RecordTable kind);
int IdentifyCommand(const std::vector<std::string>& files, const std::string& databasePath);
