#include "support/database_files.h"

std::string WriteSealedTable(const TempDir& dir, const std::string& name, const std::string& table,
                             const ContainerKeys& keys) {
  return dir.Write(name, SealContainer(AsBytes(table), keys));
}

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
