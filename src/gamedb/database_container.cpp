#include "gamedb/database_container.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <stdexcept>

#include "base/image_crc.h"

const ContainerKeys kGameDbKeys = {
    {0xAB, 0x0D, 0x3E, 0x1C, 0x75, 0xA7, 0xD3, 0xC7},
    {0x8F, 0x92, 0x92, 0x8F, 0x8E, 0xE9, 0x2C, 0x78},
    {0x85, 0x1F, 0x20, 0x77, 0x40, 0x2A, 0x6E, 0x9B},
    {0x76, 0x33, 0x1D, 0x54, 0x92, 0x49, 0x79, 0x94},
};

const ContainerKeys kGameLstKeys = {
    {0xA0, 0xE1, 0xD8, 0x2A, 0x89, 0x0C, 0xD3, 0x9E},
    {0xB4, 0x83, 0xE1, 0x6D, 0xC9, 0xDD, 0x13, 0x54},
    {0x92, 0x02, 0x53, 0x65, 0xA1, 0xAC, 0x18, 0xA0},
    {0x40, 0xB8, 0x4F, 0xD3, 0xFD, 0xEA, 0xF6, 0x06},
};

namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

constexpr std::size_t kTrailerSize = 4;

}  // namespace

Bytes TripleDesCfb64(const Bytes& input, const ContainerKeys& keys, bool encrypt) {
  // EVP's three-key EDE takes key 1, 2 and 3 back to back and, like the
  // classic DES routines, does not check parity bits.
  std::uint8_t key[24];
  std::memcpy(key, keys.key1, 8);
  std::memcpy(key + 8, keys.key2, 8);
  std::memcpy(key + 16, keys.key3, 8);

  std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
  Bytes output(input.size());
  int written = 0;
  int finalWritten = 0;
  // EVP lengths are int: the files are far smaller, but refuse rather than wrap.
  if (!context || input.size() > 0x7FFFFFFF ||
      EVP_CipherInit_ex(context.get(), EVP_des_ede3_cfb64(), nullptr, key, keys.iv, encrypt ? 1 : 0) != 1 ||
      EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1 ||
      static_cast<std::size_t>(written + finalWritten) != input.size()) {
    throw std::runtime_error("Triple DES (des-ede3-cfb) is not available from the cipher library");
  }
  return output;
}

Bytes SealContainer(const Bytes& plain, const ContainerKeys& keys) {
  Bytes content = plain;
  const std::uint32_t crc = ComputeImageCrc(plain.data(), plain.size());
  for (int i = 0; i < 4; ++i) content.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  return TripleDesCfb64(content, keys, true);
}

std::optional<Bytes> OpenContainer(const Bytes& stored, const ContainerKeys& keys) {
  if (stored.size() < kTrailerSize) return std::nullopt;
  Bytes plain = TripleDesCfb64(stored, keys, false);
  const std::size_t length = plain.size() - kTrailerSize;
  std::uint32_t trailer = 0;
  for (int i = 0; i < 4; ++i) trailer |= std::uint32_t{plain[length + i]} << (8 * i);
  if (trailer != ComputeImageCrc(plain.data(), length)) return std::nullopt;
  plain.resize(length);
  return plain;
}
