#pragma once
// Reading and writing a file in one piece.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Far beyond any settings, list, database or cheat file: a path that leads
// to something else (a device that never ends) is not read into memory.
constexpr std::size_t kMaxWholeFileSize = 64u << 20;

// The whole file; nullopt when it cannot be opened or read, or is larger
// than kMaxWholeFileSize.
std::optional<Bytes> ReadWholeFile(const std::string& path);

// Creates or truncates the file; false when it cannot be written whole.
bool WriteWholeFile(const std::string& path, const Bytes& bytes);
