#pragma once
// The enciphered container of "Game.DB" and "Game.LST": plain bytes, then
// their CRC-32 (least significant byte first), the whole enciphered with
// three-key Triple DES (EDE) in 64-bit cipher feedback, without padding.
#include <cstdint>
#include <optional>

#include "base/whole_file.h"

struct ContainerKeys {
  std::uint8_t iv[8];
  std::uint8_t key1[8];
  std::uint8_t key2[8];
  std::uint8_t key3[8];
};

extern const ContainerKeys kGameDbKeys;
extern const ContainerKeys kGameLstKeys;

// The CFB-64 stream over the whole buffer, starting at byte 0 of a block.
// Throws std::runtime_error when the cipher library refuses.
Bytes TripleDesCfb64(const Bytes& input, const ContainerKeys& keys, bool encrypt);

// Plain content -> stored file.
Bytes SealContainer(const Bytes& plain, const ContainerKeys& keys);

// Stored file -> plain content without the trailer; nullopt when the file
// is shorter than the trailer or the trailer does not match.
std::optional<Bytes> OpenContainer(const Bytes& stored, const ContainerKeys& keys);
