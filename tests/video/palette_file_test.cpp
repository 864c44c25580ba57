#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ines_image.h"
#include "video/palette_file.h"
#include "video/palettes.h"

namespace {

class PaletteFileTest : public ::testing::Test {
 protected:
  void SetUp() override { saved = Palettes; }
  void TearDown() override { Palettes = saved; }

  std::array<Palette, kPaletteCount> saved;
  TempDir dir;
};

TEST_F(PaletteFileTest, BuiltInPalettesAndUserPaletteDefaults) {
  struct Case {
    std::uint32_t palette;
    std::uint32_t colour;
    PaletteEntry entry;
  };
  const Case cases[] = {
      {2, 0x00, {0x68, 0x68, 0x68, 0}}, {2, 0x30, {0xFF, 0xFF, 0xFF, 0}}, {3, 0x3D, {0xF4, 0xD4, 0xF4, 0}},
      {4, 0x21, {0x3F, 0xBF, 0xFF, 0}}, {5, 0x1D, {0x40, 0x40, 0x40, 0}}, {6, 0x10, {0xE7, 0xD5, 0xC4, 0}},
      {7, 0x3C, {0x00, 0xFF, 0xFF, 0}}, {8, 0x2D, {0x60, 0x60, 0x60, 0}}, {9, 0x3F, {0x00, 0x00, 0x00, 0}},
      {9, 0x3D, {0xDF, 0xDF, 0xDF, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Palettes[c.palette][c.colour], c.entry) << c.palette << " " << c.colour;
  EXPECT_EQ(Palettes[0], Palettes[2]);
  EXPECT_EQ(Palettes[1], Palettes[2]);
}

TEST_F(PaletteFileTest, SaveThenLoadRoundTripsIntoAUserPalette) {
  const std::string path = (dir.path() / "five.pal").string();
  ASSERT_TRUE(SavePaletteFile(path, 5));
  EXPECT_EQ(std::filesystem::file_size(path), kPaletteFileSize);
  std::ifstream in(path, std::ios::binary);
  char first[3];
  in.read(first, 3);
  EXPECT_EQ(std::string(first, 3), "\x80\x80\x80");  // palette 5, colour 0

  Palettes[1][7].flags = 9;
  ASSERT_EQ(LoadPaletteFile(path, 1).state, FileState::kRead);
  for (std::uint32_t n = 0; n < kPaletteColours; ++n) {
    EXPECT_EQ(Palettes[1][n].red, Palettes[5][n].red);
    EXPECT_EQ(Palettes[1][n].green, Palettes[5][n].green);
    EXPECT_EQ(Palettes[1][n].blue, Palettes[5][n].blue);
  }
  EXPECT_EQ(Palettes[1][7].flags, 9);  // flags untouched
}

TEST_F(PaletteFileTest, ShortFileSetsOnlyWhatItHolds) {
  const std::string path = dir.Write("short.pal", {1, 2, 3, 4, 5, 6, 7});
  ASSERT_EQ(LoadPaletteFile(path, 0).state, FileState::kRead);
  EXPECT_EQ(Palettes[0][0], (PaletteEntry{1, 2, 3, 0}));
  EXPECT_EQ(Palettes[0][1], (PaletteEntry{4, 5, 6, 0}));
  EXPECT_EQ(Palettes[0][2], (PaletteEntry{7, saved[0][2].green, saved[0][2].blue, 0}));
  for (std::uint32_t n = 3; n < kPaletteColours; ++n) EXPECT_EQ(Palettes[0][n], saved[0][n]);
}

TEST_F(PaletteFileTest, LoadChangesNothingForBuiltInPalettesOrMissingFiles) {
  const std::string path = dir.Write("any.pal", std::vector<std::uint8_t>(kPaletteFileSize, 0x11));
  EXPECT_NE(LoadPaletteFile(path, 3).state, FileState::kRead);
  EXPECT_EQ(LoadPaletteFile((dir.path() / "missing.pal").string(), 0).state, FileState::kAbsent);
  EXPECT_TRUE(LoadPaletteFile(dir.path().string(), 0).Unreadable());  // a folder
  EXPECT_EQ(Palettes, saved);
  EXPECT_FALSE(SavePaletteFile((dir.path() / "no" / "such" / "dir.pal").string(), 2));
}

}  // namespace
