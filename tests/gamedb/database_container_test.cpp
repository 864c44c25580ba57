/*
 * Checks the sealed container format used for the database files. The stream cipher is compared
 * with the classic library's three-key CFB-64 routine. Sealing is shown to append a four-byte CRC
 * to the plain bytes and encrypt the whole. Opening is shown to reject damaged bytes, the wrong
 * keys and input too short to hold a trailer. ClassicCfb64 is the reference, Sample gives
 * repeatable input, and the two key sets come from the test support files.
 */
#include <gtest/gtest.h>

// The classic DES interface is deprecated in OpenSSL 3 but is the reference
// the stored files were made with.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <cstring>

#include "base/image_crc.h"
#include "gamedb/database_container.h"
#include "support/database_files.h"

namespace {

// The three-key CFB-64 routine of the classic DES library.
Bytes ClassicCfb64(const Bytes& input, const ContainerKeys& keys, bool encrypt) {
  // There is one schedule per key, and the unchecked setter takes each key whatever its parity
  // bits are.
  DES_key_schedule schedules[3];
  const std::uint8_t* raw[3] = {keys.key1, keys.key2, keys.key3};
  for (int i = 0; i < 3; ++i) {
    DES_cblock block;
    std::memcpy(block, raw[i], 8);
    DES_set_key_unchecked(&block, &schedules[i]);
  }
  DES_cblock iv;
  std::memcpy(iv, keys.iv, 8);
  // position carries the offset inside the current 8-byte block, so starting at 0 with a fresh
  // copy of the IV runs the stream from its beginning on every call.
  int position = 0;
  Bytes output(input.size());
  DES_ede3_cfb64_encrypt(input.data(), output.data(), static_cast<long>(input.size()), &schedules[0], &schedules[1],
                         &schedules[2], &iv, &position, encrypt ? DES_ENCRYPT : DES_DECRYPT);
  return output;
}

Bytes Sample(std::size_t length) {
  Bytes bytes(length);
  // Consecutive bytes differ and wrap: i=0 gives 11, i=1 gives 48, and i=7 gives 270, stored as
  // 14.
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return bytes;
}

TEST(DatabaseContainer, CipherMatchesTheClassicThreeKeyCfb64Routine) {
  // Lengths around the 8-byte block: the stream must not pad or restart.
  for (const ContainerKeys* keys : {&kGameDbKeys, &kGameLstKeys}) {
    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 16u, 1000u}) {
      const Bytes plain = Sample(length);
      const Bytes stored = TripleDesCfb64(plain, *keys, true);
      EXPECT_EQ(stored, ClassicCfb64(plain, *keys, true)) << length;
      // Decrypting the stored bytes with the same keys must give back the plain input exactly.
      EXPECT_EQ(TripleDesCfb64(stored, *keys, false), plain) << length;
    }
  }
}

TEST(DatabaseContainer, SealAppendsTheCrcLeastSignificantByteFirst) {
  const Bytes plain = AsBytes("abc");  // CRC 0x352441C2
  const Bytes stored = SealContainer(plain, kGameDbKeys);
  // The three plain bytes are followed by four CRC bytes, with 0x352441C2 stored as C2 41 24 35.
  ASSERT_EQ(stored.size(), 7u);
  EXPECT_EQ(TripleDesCfb64(stored, kGameDbKeys, false), (Bytes{'a', 'b', 'c', 0xC2, 0x41, 0x24, 0x35}));
  EXPECT_EQ(OpenContainer(stored, kGameDbKeys), plain);
}

TEST(DatabaseContainer, AnyDamagedByteOrTheWrongKeysMakeTheFileUnreadable) {
  const Bytes plain = AsBytes("0123abcd%Some Game%%%0%%1%2%3%%%%1%4%1%2%1%0%0%0%0%0%0%0%0%0\r\n");
  const Bytes stored = SealContainer(plain, kGameDbKeys);
  // A flipped bit in the first, middle or last byte, including one inside the encrypted CRC
  // trailer, must make the open fail.
  for (std::size_t at : {std::size_t{0}, stored.size() / 2, stored.size() - 1}) {
    Bytes damaged = stored;
    damaged[at] ^= 0x01;
    EXPECT_FALSE(OpenContainer(damaged, kGameDbKeys)) << at;
  }
  EXPECT_FALSE(OpenContainer(stored, kGameLstKeys));
  EXPECT_FALSE(OpenContainer(Bytes{1, 2, 3}, kGameDbKeys));  // shorter than the trailer
  // An empty payload seals to just the trailer and opens back to an empty buffer rather than a
  // failure.
  EXPECT_EQ(OpenContainer(SealContainer({}, kGameLstKeys), kGameLstKeys), Bytes{});
}

}  // namespace
