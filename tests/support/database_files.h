#pragma once
// Enciphered database and list files written from plain tables, for tests.
#include <string>

#include "gamedb/database_container.h"
#include "support/ines_image.h"

// Seals the table with the given keys and writes it into dir.
std::string WriteSealedTable(const TempDir& dir, const std::string& name, const std::string& table,
                             const ContainerKeys& keys);

Bytes AsBytes(const std::string& text);
std::string AsText(const Bytes& bytes);
