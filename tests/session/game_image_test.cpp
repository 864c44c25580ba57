#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "core/console_memory.h"
#include "mappers/disk_bios.h"
#include "session/game_image.h"
#include "session/game_session.h"
#include "session/power_on.h"
#include "support/ines_image.h"
#include "ui/image_crc.h"

namespace {

struct MapperCase {
  std::uint8_t flags6, flags7;
  std::uint32_t mapper;
};

TEST(GameImage, DecodesMapperNumberFromHeaderBytes) {
  const MapperCase cases[] = {
      {0x00, 0x00, 0},    {0x10, 0x00, 1},   {0x40, 0x00, 4},  {0xF0, 0xF0, 255}, {0x00, 0x01, 256},
      {0x10, 0x01, 257},  {0x20, 0x01, 258}, {0x30, 0x01, 3},  // 0x103 > 258: garbage low nibble
      {0x00, 0x31, 0},    // 0x130: fallback without the high nibble
      {0x10, 0x4E, 1},    // 0xE41: garbage low nibble
      {0xB0, 0xF0, 251},
  };
  for (const MapperCase& c : cases) {
    EXPECT_EQ(DecodeMapperNumber(c.flags6, c.flags7), c.mapper) << std::hex << int(c.flags6) << " " << int(c.flags7);
  }
}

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
  EXPECT_EQ(CurrentImage.size, bytes.size() - 16);
  EXPECT_EQ(Cart.ImageCrc, ComputeImageCrc(bytes.data() + 16, bytes.size() - 16));
  ReleaseImageFile();
}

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

TEST_F(LoadGameTest, RefusesBadFilesWithAReason) {
  auto truncated = [](std::vector<std::uint8_t> v, std::size_t drop) {
    v.resize(v.size() - drop);
    return v;
  };
  std::vector<std::uint8_t> nsf(200, 0);
  std::memcpy(nsf.data(), "NESM\x1A", 5);
  const FailureCase cases[] = {
      {"unknown.nes", {'N', 'O', 'P', 'E', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "unknown file format"},
      {"short.nes", {'N', 'E', 'S', 0x1A, 1}, "truncated iNES header"},
      {"tune.nsf", nsf, "NSF"},
      {"mapper5.nes", MakeInesImage({.flags6 = 0x50}), "unsupported mapper 5"},
      {"mapper253.nes", MakeInesImage({.flags6 = 0xD0, .flags7 = 0xF0}), "unsupported mapper 253"},
      {"prg.nes", truncated(MakeInesImage({.prgBanks16K = 2, .chrBanks8K = 0}), 1), "truncated PRG ROM"},
      {"chr.nes", truncated(MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 1}), 1), "truncated CHR ROM"},
      {"trainer.nes", {'N', 'E', 'S', 0x1A, 0, 0, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}, "truncated trainer"},
      {"m251.nes", MakeInesImage({.chrBanks8K = 4, .flags6 = 0xB0, .flags7 = 0xF0}), "truncated CHR ROM"},
      {"disk.fds", MakeDiskImage(1, 65500), "disksys.rom"},
  };
  for (const FailureCase& c : cases) {
    EXPECT_FALSE(LoadGame(session, dir.Write(c.name, c.bytes))) << c.name;
    EXPECT_NE(LastLoadError().find(c.message), std::string::npos) << c.name << ": " << LastLoadError();
    EXPECT_EQ(CurrentImage.size, 0u) << c.name << " must leave no image held";
    EXPECT_EQ(CpuMemory, nullptr) << c.name;
  }
  EXPECT_FALSE(LoadGame(session, (dir.path() / "missing.nes").string()));
  EXPECT_NE(LastLoadError().find("cannot open"), std::string::npos);

  // What is not a regular file is refused at once, never waited on.
  const std::string fifo = (dir.path() / "pipe.nes").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  std::filesystem::create_directory(dir.path() / "folder.nes");
  for (const std::string& odd : {fifo, (dir.path() / "folder.nes").string(), std::string("/dev/null")}) {
    EXPECT_FALSE(LoadGame(session, odd)) << odd;
    EXPECT_NE(LastLoadError().find("cannot open " + odd + ": "), std::string::npos) << LastLoadError();
    EXPECT_EQ(CurrentGameType, kGameNone) << odd;
  }
}

TEST_F(LoadGameTest, RefusesAHugeFileWithoutReadingIt) {
  // A valid header in front of a sparse file just over the limit: refused
  // before a byte of the body is allocated.
  const std::string path = dir.Write("huge.nes", MakeInesImage({.prgBanks16K = 1}));
  std::filesystem::resize_file(path, kMaxImageFileSize + 1);
  EXPECT_FALSE(LoadGame(session, path));
  EXPECT_NE(LastLoadError().find("too large"), std::string::npos) << LastLoadError();
  EXPECT_EQ(CurrentImage.size, 0u);
  EXPECT_TRUE(CurrentImage.data.empty());
}

TEST_F(LoadGameTest, FillsMemoriesFromTheImage) {
  const auto bytes = MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 1, .flags6 = 0x02, .trainer = true});
  ASSERT_TRUE(LoadGame(session, dir.Write("Some Game (J).nes", bytes))) << LastLoadError();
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

TEST_F(LoadGameTest, EmptyImageAndPatternRamLoad) {
  ASSERT_TRUE(LoadGame(session, dir.Write("empty.nes", MakeInesImage({.prgBanks16K = 0, .chrBanks8K = 0}))));
  EXPECT_EQ(ChrRom, nullptr);
  EXPECT_NE(PrgRom, nullptr);
}

TEST_F(LoadGameTest, DiskImagesNeedTheBiosAndKeepAWorkingCopy) {
  DiskBios.assign(8192, 0x60);
  const auto bytes = MakeDiskImage(7, 1000);  // sides are not checked against the length
  ASSERT_TRUE(LoadGame(session, dir.Write("disk.fds", bytes))) << LastLoadError();
  EXPECT_EQ(Cart.MapperNumber, 20u);
  EXPECT_EQ(Cart.DiskSides, 7u);
  EXPECT_EQ(PrgRom, CpuMemory + 0x8000);
  EXPECT_EQ(0, std::memcmp(ChrRom, bytes.data() + 16, 1000));
  EXPECT_EQ(DiskModified[999], 0);
  FreeGame(session);
  EXPECT_EQ(PrgRom, nullptr);
  // A header without sides or data loads as an empty disk.
  ASSERT_TRUE(LoadGame(session, dir.Write("empty.fds", MakeDiskImage(0, 0)))) << LastLoadError();
  EXPECT_EQ(ChrRomBufferSize, 0u);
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
  for (std::size_t length = 0; length <= full.size(); length += (length < 64 ? 1 : 97)) {
    std::vector<std::uint8_t> part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    const bool loaded = LoadGame(session, dir.Write("cut.nes", part));
    EXPECT_FALSE(loaded) << length;
    FreeGame(session);
  }
  EXPECT_TRUE(LoadGame(session, dir.Write("whole.nes", full)));
}

}  // namespace
