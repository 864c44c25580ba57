// decode and encode: between a plain table and its enciphered file.
#include <cctype>
#include <cstdio>
#include <string_view>

#include "base/safe_write.h"
#include "db_commands.h"
#include "gamedb/record_file.h"

namespace {

const char* KindName(RecordTable kind) { return kind == RecordTable::kDatabase ? "Game.DB" : "Game.LST"; }

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
  }
  return true;
}

// Lines the program's reader would skip, so a keeper sees them before the
// file ships.
void WarnAboutShortLines(const Bytes& plain, RecordTable kind) {
  const std::string_view text(reinterpret_cast<const char*>(plain.data()), plain.size());
  int number = 0;
  for (std::string_view line : SplitTableLines(text)) {
    ++number;
    if (!ParseRecordLine(line, kind)) {
      std::fprintf(stderr, "qarnel-db: warning: record %d has fewer than %zu fields and will be skipped: %.*s\n",
                   number, TableFieldOrder(kind).size(), static_cast<int>(std::min<std::size_t>(line.size(), 60)),
                   line.data());
    }
  }
}

}  // namespace

std::optional<RecordTable> TableKindFor(const std::string& path, std::optional<RecordTable> given) {
  if (given) return given;
  if (EndsWithNoCase(path, ".LST")) return RecordTable::kRomList;
  if (EndsWithNoCase(path, ".DB")) return RecordTable::kDatabase;
  return std::nullopt;
}

std::optional<Bytes> ReadPlainTableOrExplain(const std::string& file, RecordTable kind) {
  const auto stored = ReadWholeFile(file);
  if (!stored) {
    std::fprintf(stderr, "qarnel-db: cannot read %s\n", file.c_str());
    return std::nullopt;
  }
  auto plain = OpenContainer(*stored, TableKeys(kind));
  if (!plain) {
    std::fprintf(stderr, "qarnel-db: %s is damaged or not a %s file (its check sum does not match)\n", file.c_str(),
                 KindName(kind));
  }
  return plain;
}

int DecodeCommand(const std::string& file, RecordTable kind) {
  const auto plain = ReadPlainTableOrExplain(file, kind);
  if (!plain) return 1;
  if (!plain->empty() && std::fwrite(plain->data(), 1, plain->size(), stdout) != plain->size()) {
    std::fprintf(stderr, "qarnel-db: cannot write the table to standard output\n");
    return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int EncodeCommand(const std::string& table, const std::string& out, RecordTable kind) {
  const auto plain = ReadWholeFile(table);
  if (!plain) {
    std::fprintf(stderr, "qarnel-db: cannot read %s\n", table.c_str());
    return 1;
  }
  WarnAboutShortLines(*plain, kind);
  if (const FileResult written = WriteFileSafely(out, SealContainer(*plain, TableKeys(kind))); !written) {
    std::fprintf(stderr, "qarnel-db: cannot write %s: %s\n", out.c_str(), written.reason.c_str());
    return 1;
  }
  return 0;
}
