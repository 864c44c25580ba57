#include "input/cheat_file.h"

#include "input/cheat_list.h"

namespace {

constexpr std::size_t kCountBytes = 4;
constexpr std::size_t kRecordBytes = 3;

}  // namespace

std::string CheatFilePath(const GameSession& session) { return session.CheatDir + session.BaseName + ".cht"; }

FileStatus LoadCheatFile(const std::string& path) {
  const FileContents file = ReadFileContents(path);
  if (file.state != FileState::kRead || file.bytes.size() < kCountBytes) return file;
  const Bytes& bytes = file.bytes;
  const std::int32_t count = static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                                       (static_cast<std::uint32_t>(bytes[3]) << 24));
  const std::size_t present = (bytes.size() - kCountBytes) / kRecordBytes;
  std::size_t records = count > 0 ? static_cast<std::size_t>(count) : 0;
  if (records > present) records = present;
  if (records > static_cast<std::size_t>(kMaxCheatLocks)) records = kMaxCheatLocks;
  Cheats.lockCount = static_cast<std::int32_t>(records);
  for (std::size_t i = 0; i < records; ++i) {
    const std::uint8_t* record = bytes.data() + kCountBytes + i * kRecordBytes;
    Cheats.lockAddress[i] = static_cast<std::uint16_t>(record[0] | (record[1] << 8));
    Cheats.lockValue[i] = record[2];
  }
  return file;
}

FileResult SaveCheatFile(const std::string& path) {
  if (Cheats.lockCount < 1) return RemoveFileSafely(path);
  Bytes bytes;
  const auto count = static_cast<std::uint32_t>(Cheats.lockCount);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(count >> shift));
  for (int i = 0; i < Cheats.lockCount; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(Cheats.lockAddress[i]));
    bytes.push_back(static_cast<std::uint8_t>(Cheats.lockAddress[i] >> 8));
    bytes.push_back(Cheats.lockValue[i]);
  }
  return WriteFileSafely(path, bytes);
}
