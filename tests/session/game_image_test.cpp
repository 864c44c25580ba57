/*
 * Checks how game files become a loaded cartridge at three levels: DecodeInesHeader turns 16
 * header bytes into a CartInfo; LoadImageFile reads a file into the globals Cart, CurrentImage and
 * CurrentGameType; LoadGame also builds the console memories (CpuMemory, PrgRom, ChrRom and the
 * rest) for a GameSession. Because these are shared globals, tests call ReleaseImageFile before
 * and after LoadImageFile, and LoadGameTest frees the game and empties DiskBios after each test.
 * Every refusal must leave no image held and no CPU memory, so a failed load cannot leave a
 * half-built game behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "base/image_crc.h"
#include "core/console_memory.h"
#include "gamedb/game_database.h"
#include "mappers/disk_bios.h"
#include "session/game_image.h"
#include "session/game_session.h"
#include "session/ines_header.h"
#include "session/power_on.h"
#include "support/database_files.h"
#include "support/ines_image.h"

namespace {

// One header, bytes 4-9 (PRG count, CHR count, flags 6, 7, 8, 9), and
// what it decodes to.
struct HeaderCase {
  const char* name;
  // Copied into header offsets 4 to 9 by Header(); the expected sizes below are in bytes, the bank
  // counts in whole 16 KB or 8 KB units.
  std::array<std::uint8_t, 6> bytes4to9;
  std::uint32_t mapper;
  std::uint32_t prgBanks16K, prgSize;
  std::uint32_t chrBanks8K, chrSize;
};

// Aggregate initialisation zeroes offsets 10 to 15, so only the magic and the six given bytes are
// ever non-zero.
std::array<std::uint8_t, 16> Header(const std::array<std::uint8_t, 6>& bytes4to9) {
  std::array<std::uint8_t, 16> header = {'N', 'E', 'S', 0x1A};
  std::copy(bytes4to9.begin(), bytes4to9.end(), header.begin() + 4);
  return header;
}

// Classic mapper numbers take byte 6's high nibble as the low nibble and byte 7's high nibble as
// the high one; for "classic 0x103 garbage", byte 6 0x30 and byte 7 0x01 give 0x103, which is
// above 258, so byte 7 is dropped and 3 remains.
TEST(GameImage, DecodesClassicAndNes20Headers) {
  constexpr std::uint32_t k16K = 16384, k8K = 8192;
  const HeaderCase cases[] = {
      // Classic headers: 256-258 through byte 7's low nibble; any other
      // value above 258 drops byte 7 as garbage.
      {"classic 4", {2, 1, 0x40, 0x00, 0, 0}, 4, 2, 2 * k16K, 1, k8K},
      {"classic 255", {2, 1, 0xF0, 0xF0, 0, 0}, 255, 2, 2 * k16K, 1, k8K},
      {"classic 256", {2, 1, 0x00, 0x01, 0, 0}, 256, 2, 2 * k16K, 1, k8K},
      {"classic 258", {2, 1, 0x20, 0x01, 0, 0}, 258, 2, 2 * k16K, 1, k8K},
      {"classic 0x103 garbage", {2, 1, 0x30, 0x01, 0, 0}, 3, 2, 2 * k16K, 1, k8K},
      {"classic 0x130 garbage", {2, 1, 0x00, 0x31, 0, 0}, 0, 2, 2 * k16K, 1, k8K},
      {"classic 0xE41 garbage", {2, 1, 0x10, 0x4E, 0x77, 0xFF}, 1, 2, 2 * k16K, 1, k8K},
      {"archaic byte 7 0x44", {2, 1, 0x10, 0x44, 0x03, 0x11}, 1, 2, 2 * k16K, 1, k8K},
      // NES 2.0: mapper from bytes 6-8 (byte 8's high nibble, the
      // submapper, aside), sizes with byte 9.
      {"NES 2.0 mapper 1", {8, 0, 0x12, 0x08, 0x00, 0x00}, 1, 8, 8 * k16K, 0, 0},
      {"NES 2.0 mapper 28", {4, 0, 0xC0, 0x18, 0x00, 0x00}, 28, 4, 4 * k16K, 0, 0},
      {"NES 2.0 mapper 66", {2, 4, 0x20, 0x48, 0x00, 0x00}, 66, 2, 2 * k16K, 4, 4 * k8K},
      {"NES 2.0 mapper 4 submapper 1", {2, 1, 0x40, 0x08, 0x10, 0x00}, 4, 2, 2 * k16K, 1, k8K},
      {"NES 2.0 mapper 256", {2, 1, 0x00, 0x08, 0x01, 0x00}, 256, 2, 2 * k16K, 1, k8K},
      {"NES 2.0 mapper 342", {2, 1, 0x60, 0x58, 0x01, 0x00}, 342, 2, 2 * k16K, 1, k8K},
      {"NES 2.0 sizes with byte 9", {0x02, 0x03, 0x00, 0x08, 0x00, 0x21}, 0, 0x102, 0x102 * k16K, 0x203, 0x203 * k8K},
      // Exponent form 2^E x (2M + 1): 8 KB PRG (E 13, M 0), 48 KB PRG
      // (E 14, M 1), 4 KB CHR (E 12, M 0); partial banks round up.
      {"NES 2.0 exponent 8K/4K", {0x34, 0x30, 0x00, 0x08, 0x00, 0xFF}, 0, 1, 8192, 1, 4096},
      {"NES 2.0 exponent 48K", {0x39, 0x00, 0x00, 0x08, 0x00, 0x0F}, 0, 3, 48 * 1024, 0, 0},
      {"NES 2.0 mapper 251 carries 2 MB", {2, 0, 0xB0, 0xF8, 0x00, 0x00}, 251, 2, 2 * k16K, 256, 256 * k8K},
  };
  // ASSERT_TRUE stops at the first header that fails to decode and prints its name with the
  // decoder's error.
  for (const HeaderCase& c : cases) {
    CartInfo cart;
    std::string error;
    ASSERT_TRUE(DecodeInesHeader(Header(c.bytes4to9).data(), cart, error)) << c.name << ": " << error;
    EXPECT_EQ(cart.MapperNumber, c.mapper) << c.name;
    EXPECT_EQ(cart.PrgRomBanks16K, c.prgBanks16K) << c.name;
    EXPECT_EQ(cart.PrgRomSize, c.prgSize) << c.name;
    EXPECT_EQ(cart.ChrRomBanks8K, c.chrBanks8K) << c.name;
    EXPECT_EQ(cart.ChrRomSize, c.chrSize) << c.name;
  }
}

TEST(GameImage, RefusesNes20SizesNoImageCanHold) {
  // 2^63 x 1 bytes of PRG; 2^38 x 7 bytes of CHR. (The count form tops out
  // at 0xEFF x 16 KB, which a file may still hold.)
  for (const std::array<std::uint8_t, 6> bytes : {std::array<std::uint8_t, 6>{0xFC, 0, 0, 0x08, 0, 0x0F},
                                                  std::array<std::uint8_t, 6>{1, 0x9B, 0, 0x08, 0, 0xF0}}) {
    CartInfo cart;
    std::string error;
    // Only the substring "more" is checked, so the wording around it may change.
    EXPECT_FALSE(DecodeInesHeader(Header(bytes).data(), cart, error));
    EXPECT_NE(error.find("more"), std::string::npos) << error;
  }
}

// Flags 6 of 0x0B sets bits 0, 1 and 3 and clears bit 2: vertical mirroring, battery and
// four-screen on, no trainer.
TEST(GameImage, ReadsHeaderFieldsAndCrcOfDataAfterHeader) {
  TempDir dir;
  const auto bytes = MakeInesImage({.prgBanks16K = 2, .chrBanks8K = 1, .flags6 = 0x0B, .flags7 = 0x00});
  ReleaseImageFile();
  LoadImageFile(dir.Write("hdr.nes", bytes));
  ASSERT_EQ(CurrentGameType, kGameInes);
  EXPECT_EQ(Cart.Mirroring, kMirrorVertical);
  EXPECT_EQ(Cart.HasBattery, 1u);
  EXPECT_EQ(Cart.HasTrainer, 0u);
  EXPECT_EQ(Cart.FourScreen, 1u);
  EXPECT_EQ(Cart.PrgRomSize, 32768u);
  EXPECT_EQ(Cart.ChrRomSize, 8192u);
  // The held image and its CRC both cover only what follows the 16-byte header.
  EXPECT_EQ(CurrentImage.size, bytes.size() - 16);
  EXPECT_EQ(Cart.ImageCrc, ComputeImageCrc(bytes.data() + 16, bytes.size() - 16));
  ReleaseImageFile();
}

// Byte 6 0xB0 and byte 7 0xF0 give mapper 0xFB, 251; the header's 4 CHR banks are replaced by 256
// whatever it says, which is why LoadGame later refuses the same file as truncated CHR ROM.
TEST(GameImage, Mapper251AlwaysHas256ChrBanks) {
  TempDir dir;
  ReleaseImageFile();
  LoadImageFile(dir.Write("m251.nes", MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 4, .flags6 = 0xB0, .flags7 = 0xF0})));
  EXPECT_EQ(Cart.MapperNumber, 251u);
  EXPECT_EQ(Cart.ChrRomBanks8K, 256u);
  EXPECT_EQ(Cart.ChrRomSize, 256u * 8192u);
  ReleaseImageFile();
}

TEST(GameImage, SamePathIsNotReadAgainWhileHeld) {
  TempDir dir;
  auto bytes = MakeInesImage({});
  const std::string path = dir.Write("same.nes", bytes);
  ReleaseImageFile();
  LoadImageFile(path);
  const std::uint32_t crc = Cart.ImageCrc;
  // Byte 100 lies in the PRG data, so rereading the changed file would change the CRC; it stays
  // the same until ReleaseImageFile lets the path be read again.
  bytes[100] ^= 0xFF;
  dir.Write("same.nes", bytes);
  LoadImageFile(path);
  EXPECT_EQ(Cart.ImageCrc, crc);
  ReleaseImageFile();
  LoadImageFile(path);
  EXPECT_NE(Cart.ImageCrc, crc);
  ReleaseImageFile();
}

TEST(GameImage, NsfKeepsHeaderAndHasCrcZero) {
  TempDir dir;
  // 128 header bytes plus 10 data bytes: the header is kept apart in NsfHeaderBytes and only the
  // 10 count as the image.
  std::vector<std::uint8_t> nsf(128 + 10, 0x11);
  std::memcpy(nsf.data(), "NESM\x1A", 5);
  ReleaseImageFile();
  LoadImageFile(dir.Write("tune.nsf", nsf));
  EXPECT_EQ(CurrentGameType, kGameNsf);
  EXPECT_EQ(Cart.ImageCrc, 0u);
  EXPECT_EQ(CurrentImage.size, 10u);
  EXPECT_EQ(NsfHeaderBytes[5], 0x11);
  ReleaseImageFile();
}

class LoadGameTest : public ::testing::Test {
 protected:
  // Emptying DiskBios keeps a BIOS set by a disk test from making a later disk load succeed.
  void TearDown() override {
    FreeGame(session);
    DiskBios.clear();
  }
  TempDir dir;
  GameSession session;
};

struct FailureCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* message;  // part of LastLoadError()
};

// Each case names a different check; disk.fds fails only because DiskBios is empty when this test
// runs.
TEST_F(LoadGameTest, RefusesBadFilesWithAReason) {
  auto truncated = [](std::vector<std::uint8_t> v, std::size_t drop) {
    v.resize(v.size() - drop);
    return v;
  };
  std::vector<std::uint8_t> nsf(200, 0);
  std::memcpy(nsf.data(), "NESM\x1A", 5);
  // Mapper values follow the header rules above: flags 6 0xD0 with flags 7 0xF0 give 253, and 0xC0
  // with 0x18 give 12 plus 16, 28, with byte 7's 0x08 marking NES 2.0.
  const FailureCase cases[] = {
      {"unknown.nes", {'N', 'O', 'P', 'E', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "unknown file format"},
      {"short.nes", {'N', 'E', 'S', 0x1A, 1}, "truncated iNES header"},
      {"tune.nsf", nsf, "NSF"},
      {"mapper5.nes", MakeInesImage({.flags6 = 0x50}), "unsupported mapper 5"},
      {"mapper253.nes", MakeInesImage({.flags6 = 0xD0, .flags7 = 0xF0}), "unsupported mapper 253"},
      {"nes20_28.nes", MakeInesImage({.flags6 = 0xC0, .flags7 = 0x18}), "unsupported mapper 28"},
      // NES 2.0's 256 is another board than the classic header's 256.
      {"nes20_256.nes", MakeInesImage({.flags7 = 0x08, .byte8 = 0x01}), "unsupported mapper 256 (NES 2.0"},
      {"nes20_huge.nes", {'N', 'E', 'S', 0x1A, 0xFC, 0, 0, 0x08, 0, 0x0F, 0, 0, 0, 0, 0, 0, 1, 2}, "more PRG ROM"},
      // 0xEFF x 16 KB asked for, 2 bytes present: refused before allocating.
      {"nes20_big.nes", {'N', 'E', 'S', 0x1A, 0xFF, 0, 0, 0x08, 0, 0x0E, 0, 0, 0, 0, 0, 0, 1, 2}, "truncated PRG ROM"},
      {"prg.nes", truncated(MakeInesImage({.prgBanks16K = 2, .chrBanks8K = 0}), 1), "truncated PRG ROM"},
      {"chr.nes", truncated(MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 1}), 1), "truncated CHR ROM"},
      {"trainer.nes", {'N', 'E', 'S', 0x1A, 0, 0, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}, "truncated trainer"},
      {"m251.nes", MakeInesImage({.chrBanks8K = 4, .flags6 = 0xB0, .flags7 = 0xF0}), "truncated CHR ROM"},
      {"disk.fds", MakeDiskImage(1, 65500), "disksys.rom"},
  };
  for (const FailureCase& c : cases) {
    EXPECT_FALSE(LoadGame(session, dir.Write(c.name, c.bytes))) << c.name;
    EXPECT_NE(LastLoadError().find(c.message), std::string::npos) << c.name << ": " << LastLoadError();
    // A refused file must not stay held, or a later load of the same path would skip reading it.
    EXPECT_EQ(CurrentImage.size, 0u) << c.name << " must leave no image held";
    EXPECT_EQ(CpuMemory, nullptr) << c.name;
  }
  // A path that does not exist is refused with "cannot open" rather than a format error.
  EXPECT_FALSE(LoadGame(session, (dir.path() / "missing.nes").string()));
  EXPECT_NE(LastLoadError().find("cannot open"), std::string::npos);

  // What is not a regular file is refused at once, never waited on.
  const std::string fifo = (dir.path() / "pipe.nes").string();
  // Opening a FIFO for reading blocks until a writer appears, so a loader that opened it blindly
  // would hang this test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  std::filesystem::create_directory(dir.path() / "folder.nes");
  for (const std::string& odd : {fifo, (dir.path() / "folder.nes").string(), std::string("/dev/null")}) {
    EXPECT_FALSE(LoadGame(session, odd)) << odd;
    // The message must carry the full path followed by ": ", leaving room for the system's reason.
    EXPECT_NE(LastLoadError().find("cannot open " + odd + ": "), std::string::npos) << LastLoadError();
    EXPECT_EQ(CurrentGameType, kGameNone) << odd;
  }
}

TEST_F(LoadGameTest, RefusesAHugeFileWithoutReadingIt) {
  // A valid header in front of a sparse file just over the limit: refused
  // before a byte of the body is allocated.
  const std::string path = dir.Write("huge.nes", MakeInesImage({.prgBanks16K = 1}));
  // resize_file extends the file with a sparse tail, so the size limit is tested without writing
  // that many bytes.
  std::filesystem::resize_file(path, kMaxImageFileSize + 1);
  EXPECT_FALSE(LoadGame(session, path));
  EXPECT_NE(LastLoadError().find("too large"), std::string::npos) << LastLoadError();
  EXPECT_EQ(CurrentImage.size, 0u);
  EXPECT_TRUE(CurrentImage.data.empty());
}

TEST_F(LoadGameTest, FillsMemoriesFromTheImage) {
  // Flags 6 0x02 sets only the battery bit; the trainer flag comes from the .trainer option, and
  // its 512 bytes precede the PRG data.
  const auto bytes = MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 1, .flags6 = 0x02, .trainer = true});
  ASSERT_TRUE(LoadGame(session, dir.Write("Some Game (J).nes", bytes))) << LastLoadError();
  // The base name drops both the directory and the extension, keeping spaces and parentheses.
  EXPECT_EQ(session.BaseName, "Some Game (J)");
  EXPECT_EQ(CpuMemory[0x7000], 0xA0);  // trainer
  EXPECT_EQ(CpuMemory[0x71FF], 0xAF);
  EXPECT_EQ(0, std::memcmp(PrgRom, bytes.data() + 16 + 512, 16384));
  EXPECT_EQ(0, std::memcmp(ChrRom, bytes.data() + 16 + 512 + 16384, 8192));
  EXPECT_EQ(CpuMemory[0x0000], 0);
  EXPECT_NE(PpuMemory, nullptr);
  EXPECT_NE(SpriteMemory, nullptr);
  EXPECT_NE(FrameBuffer, nullptr);
}

TEST_F(LoadGameTest, Nes20ImagesLoadWithTheirMapperAndSizes) {
  // Flags 6 0x20 supplies nibble 2 and flags 7 0x48 supplies nibble 4 plus the NES 2.0 mark, so
  // the mapper is 0x42, 66.
  ASSERT_TRUE(LoadGame(session, dir.Write("m66.nes", MakeInesImage({.prgBanks16K = 4, .chrBanks8K = 2, .flags6 = 0x20,
                                                                      .flags7 = 0x48}))))
      << LastLoadError();
  EXPECT_EQ(Cart.MapperNumber, 66u);
  FreeGame(session);

  // Exponent form: 8 KB of PRG and 4 KB of CHR fill their whole banks by
  // repeating, as on a board that leaves the upper address lines unused.
  std::vector<std::uint8_t> bytes = {'N', 'E', 'S', 0x1A, 0x34, 0x30, 0x00, 0x08, 0x00, 0xFF, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 3));
  ASSERT_TRUE(LoadGame(session, dir.Write("small.nes", bytes))) << LastLoadError();
  EXPECT_EQ(Cart.PrgRomBanks16K, 1u);
  EXPECT_EQ(Cart.ChrRomBanks8K, 1u);
  ASSERT_GE(PrgRomBufferSize, 0x8000u);
  // Stepping by 0x2000 checks that every 8 KB slice of the PRG buffer is a copy of the single 8 KB
  // image.
  for (std::size_t offset = 0; offset < PrgRomBufferSize; offset += 0x2000) {
    EXPECT_EQ(0, std::memcmp(PrgRom + offset, bytes.data() + 16, 8192)) << offset;
  }
  ASSERT_EQ(ChrRomBufferSize, 8192u);
  EXPECT_EQ(0, std::memcmp(ChrRom, bytes.data() + 16 + 8192, 4096));
  EXPECT_EQ(0, std::memcmp(ChrRom + 4096, bytes.data() + 16 + 8192, 4096));
}

TEST_F(LoadGameTest, DatabaseNumbersTheBoardOfAnNes20Image) {
  // The classic header's 256 runs; an NES 2.0 header's 256 runs only when
  // the database names this system's board 256 for the image.
  ASSERT_TRUE(LoadGame(session, dir.Write("classic256.nes", MakeInesImage({.prgBanks16K = 2, .flags7 = 0x01}))))
      << LastLoadError();
  EXPECT_EQ(Cart.MapperNumber, 256u);
  FreeGame(session);

  const auto image = MakeInesImage({.prgBanks16K = 2, .flags7 = 0x08, .byte8 = 0x01});
  const std::string path = dir.Write("nes20_256.nes", image);
  // Without a database entry this NES 2.0 image's 256 is refused, matching the failure case above.
  EXPECT_FALSE(LoadGame(session, path));
  char row[128];
  // The row starts with the image CRC as eight lowercase hex digits, computed over the bytes after
  // the header just as the loader does, so the entry matches this image.
  std::snprintf(row, sizeof row, "%08x%%Listed%%%%%%0%%%%0%%0%%0%%%%%%%%1%%256%%1%%2%%1%%0%%0%%0%%0%%0%%0%%0%%0%%0%%0%%0",
                ComputeImageCrc(image.data() + 16, image.size() - 16));
  ASSERT_TRUE(LoadGameDatabase(WriteSealedTable(dir, "Game.DB", row, kGameDbKeys)));
  EXPECT_TRUE(LoadGame(session, path)) << LastLoadError();
  EXPECT_EQ(Cart.MapperNumber, 256u);
  // The database is global; clearing it keeps this entry from changing how later tests number
  // mapper 256.
  GameDatabase.clear();
}

TEST_F(LoadGameTest, PublicNes20ImageLoadsAsItsMapper) {
  const std::filesystem::path roms = TestRomsDir();
  // The image comes from a directory outside the test tree, so the test is skipped rather than
  // failed when it is absent.
  if (roms.empty()) GTEST_SKIP() << "../shared/testroms is not here; the NES 2.0 image check needs it";
  // An NES 2.0 header (byte 7 = 0x18): the classic rule read it as mapper 6.
  ASSERT_TRUE(LoadGame(session, (roms / "mappers/mapper22_chrbanking.nes").string())) << LastLoadError();
  EXPECT_EQ(Cart.MapperNumber, 22u);
}

TEST_F(LoadGameTest, EmptyImageAndPatternRamLoad) {
  // With no CHR banks there is no ChrRom at all, while PrgRom is still allocated even for zero PRG
  // banks.
  ASSERT_TRUE(LoadGame(session, dir.Write("empty.nes", MakeInesImage({.prgBanks16K = 0, .chrBanks8K = 0}))));
  EXPECT_EQ(ChrRom, nullptr);
  EXPECT_NE(PrgRom, nullptr);
}

TEST_F(LoadGameTest, DiskImagesNeedTheBiosAndKeepAWorkingCopy) {
  // Any non-empty BIOS of 8192 bytes satisfies the loader here; its contents are not checked.
  DiskBios.assign(8192, 0x60);
  const auto bytes = MakeDiskImage(7, 1000);  // sides are not checked against the length
  ASSERT_TRUE(LoadGame(session, dir.Write("disk.fds", bytes))) << LastLoadError();
  EXPECT_EQ(Cart.MapperNumber, 20u);
  EXPECT_EQ(Cart.DiskSides, 7u);
  // For a disk, PrgRom points into CPU memory at 0x8000 instead of owning a buffer, and the disk
  // bytes after the 16-byte header go to ChrRom.
  EXPECT_EQ(PrgRom, CpuMemory + 0x8000);
  EXPECT_EQ(0, std::memcmp(ChrRom, bytes.data() + 16, 1000));
  // The modified-byte map starts clear for every disk byte, up to the last one at offset 999.
  EXPECT_EQ(DiskModified[999], 0);
  FreeGame(session);
  EXPECT_EQ(PrgRom, nullptr);
  // A header without sides or data loads as an empty disk.
  ASSERT_TRUE(LoadGame(session, dir.Write("empty.fds", MakeDiskImage(0, 0)))) << LastLoadError();
  EXPECT_EQ(ChrRomBufferSize, 0u);
  // PowerOn must run on an empty disk without any disk data.
  PowerOn(session);
  FreeGame(session);
  // A cartridge header naming the disk mapper cannot be laid out as a disk.
  EXPECT_FALSE(LoadGame(session, dir.Write("m20.nes", MakeInesImage({.flags6 = 0x40, .flags7 = 0x10}))));
  EXPECT_NE(LastLoadError().find("does not fit"), std::string::npos) << LastLoadError();
}

// Every prefix of a valid image either loads (only the whole file) or is
// refused; none may crash or read past the data.
TEST_F(LoadGameTest, TruncatedCopiesNeverCrash) {
  const auto full = MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 1, .flags6 = 0x04, .trainer = true});
  // Lengths go one byte at a time through the header and first 64 bytes, then in steps of 97, so
  // every header cut is tried without writing the whole image once per byte.
  for (std::size_t length = 0; length <= full.size(); length += (length < 64 ? 1 : 97)) {
    std::vector<std::uint8_t> part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    const bool loaded = LoadGame(session, dir.Write("cut.nes", part));
    EXPECT_FALSE(loaded) << length;
    // Freeing after each attempt keeps a partial load from affecting the next prefix.
    FreeGame(session);
  }
  // The complete image must load, so the refusals above come from truncation and not from the
  // image itself.
  EXPECT_TRUE(LoadGame(session, dir.Write("whole.nes", full)));
}

}  // namespace
