#include <gtest/gtest.h>

#include <functional>

#include "core/ppu_fixture.h"
#include "mappers/mapper_framework.h"

namespace {

// Tile 1, every row: pixel values 3 3 1 1 2 2 0 0.
constexpr std::uint8_t kStripesLow = 0xF0, kStripesHigh = 0xCC;
constexpr int kStripes[8] = {3, 3, 1, 1, 2, 2, 0, 0};
// Tile 3, every row: 0 0 1 1 2 2 3 3.
constexpr std::uint8_t kStepsLow = 0x33, kStepsHigh = 0x0F;
constexpr int kSteps[8] = {0, 0, 1, 1, 2, 2, 3, 3};

class PpuRenderTest : public PpuFixture {
 protected:
  // Name table at `base` full of `tile`; attribute quadrant palettes from
  // `palette(column / 2, row / 2)` (the 16x16 area of a tile position).
  void FillNameTable(std::uint32_t base, std::uint8_t tile, const std::function<int(int, int)>& palette) {
    std::memset(PpuMemory + base, tile, 960);
    for (int group = 0; group < 64; ++group) {
      const int areaX = (group % 8) * 2, areaY = (group / 8) * 2;
      PpuMemory[base + 960 + group] = static_cast<std::uint8_t>(
          palette(areaX, areaY) | palette(areaX + 1, areaY) << 2 | palette(areaX, areaY + 1) << 4 |
          palette(areaX + 1, areaY + 1) << 6);
    }
  }

  static std::uint8_t Background(int palette, int value) { return value ? BackgroundColour(palette, value) : kBackdrop; }
};

std::vector<std::uint8_t> Repeat(std::uint8_t colour, int count) { return std::vector<std::uint8_t>(count, colour); }

std::vector<std::uint8_t> First(const std::vector<std::uint8_t>& row, std::size_t count) {
  return std::vector<std::uint8_t>(row.begin(), row.begin() + count);
}

TEST_F(PpuRenderTest, BackgroundScrollsAcrossBothNameTables) {
  SetUniformTile(0x0000, 1, kStripesLow, kStripesHigh);
  SetUniformTile(0x0000, 3, kStepsLow, kStepsHigh);
  // Vertical mirroring: name table 0 at 0x2000, name table 1 at 0x2400.
  FillNameTable(0x2000, 1, [](int x, int y) { return (x + y) & 3; });
  FillNameTable(0x2400, 3, [](int x, int y) { return (3 - x + y) & 3; });
  // What world pixel x (0-511) of a line shows.
  auto expected = [](int worldX, int line) {
    const int x = worldX & 255, areaX = x / 16, areaY = line / 16;
    if (worldX < 256) return Background((areaX + areaY) & 3, kStripes[x % 8]);
    return Background((3 - areaX + areaY) & 3, kSteps[x % 8]);
  };
  for (int scrollX : {0, 3, 8, 13, 16, 24, 100, 248, 250, 255}) {
    SetRegisters(0x00, 0x0A);
    SetScroll(static_cast<std::uint8_t>(scrollX), 0);
    DrawLines();
    for (int line : {0, 7, 8, 16, 31, 100, 239}) {
      const std::vector<std::uint8_t> row = Row(line);
      for (int pixel = 0; pixel < 256; ++pixel) {
        ASSERT_EQ(row[pixel], expected(scrollX + pixel, line)) << "scroll " << scrollX << " line " << line
                                                               << " pixel " << pixel;
      }
    }
  }
}

TEST_F(PpuRenderTest, FineScrollThreeShowsTheAdjacentTableAtTheRightEdge) {
  SetUniformTile(0x0000, 1, 0x00, 0x00);
  SetUniformTile(0x0000, 3, 0xFF, 0xFF);
  FillNameTable(0x2000, 1, [](int, int) { return 0; });
  FillNameTable(0x2400, 3, [](int, int) { return 2; });
  SetRegisters(0x00, 0x0A);
  SetScroll(3, 0);
  DrawLines(0);
  std::vector<std::uint8_t> expected = Repeat(kBackdrop, 253);
  for (int i = 0; i < 3; ++i) expected.push_back(BackgroundColour(2, 3));
  EXPECT_EQ(Row(0), expected);
}

TEST_F(PpuRenderTest, ControlBitsChooseBackgroundTableAndNameTable) {
  SetUniformTile(0x0000, 1, kStripesLow, kStripesHigh);
  SetUniformTile(0x1000, 1, 0xFF, 0x00);
  FillNameTable(0x2000, 1, [](int, int) { return 0; });
  FillNameTable(0x2400, 1, [](int, int) { return 1; });
  struct Case {
    std::uint8_t control;
    std::vector<std::uint8_t> firstTile;
  };
  const std::uint8_t s3 = BackgroundColour(0, 3), s1 = BackgroundColour(0, 1), s2 = BackgroundColour(0, 2);
  const Case cases[] = {
      {0x00, {s3, s3, s1, s1, s2, s2, kBackdrop, kBackdrop}},
      {0x10, Repeat(BackgroundColour(0, 1), 8)},
      {0x11, Repeat(BackgroundColour(1, 1), 8)},
      {0x02, {s3, s3, s1, s1, s2, s2, kBackdrop, kBackdrop}},  // name table 2 is name table 0
  };
  for (const Case& c : cases) {
    SetRegisters(c.control, 0x0A);
    SetScroll(0, 0);
    DrawLines(0);
    EXPECT_EQ(First(Row(0), 8), c.firstTile) << std::hex << int(c.control);
  }
}

TEST_F(PpuRenderTest, SpriteFlipsMirrorTheTile) {
  std::array<std::uint8_t, 8> diagonal{};
  for (int row = 0; row < 8; ++row) diagonal[row] = static_cast<std::uint8_t>(0x80 >> row);
  SetTile(0x0000, 2, diagonal, {});
  struct Case {
    std::uint8_t attributes;
    bool mirrorColumn;  // row r shows its pixel at column 7 - r
  };
  for (const Case& c : {Case{0x01, false}, Case{0x41, true}, Case{0x81, true}, Case{0xC1, false}}) {
    SetSprite(0, 9, 2, c.attributes, 16);
    SetRegisters(0x00, 0x14);
    DrawLines(19);
    for (int line = 9; line <= 19; ++line) {
      std::vector<std::uint8_t> expected = Repeat(kBackdrop, 256);
      const int r = line - 10;
      if (r >= 0 && r < 8) expected[16 + (c.mirrorColumn ? 7 - r : r)] = SpriteColour(1, 1);
      EXPECT_EQ(Row(line), expected) << "attributes " << std::hex << int(c.attributes) << std::dec << " line " << line;
    }
  }
}

TEST_F(PpuRenderTest, TallSpritesTakeTheirTableFromTheTileNumber) {
  std::array<std::uint8_t, 8> diagonal{};
  for (int row = 0; row < 8; ++row) diagonal[row] = static_cast<std::uint8_t>(0x80 >> row);
  SetTile(0x1000, 4, diagonal, {});        // value 1 on the diagonal
  SetUniformTile(0x1000, 5, 0x00, 0xFF);   // value 2
  SetUniformTile(0x0000, 4, 0xFF, 0xFF);   // value 3: the wrong table
  SetUniformTile(0x0000, 5, 0xFF, 0xFF);
  const std::uint8_t one = SpriteColour(0, 1), two = SpriteColour(0, 2), three = SpriteColour(0, 3);
  // Expected 8 pixels at X = 40 on sprite row 0-15.
  auto diagonalRow = [&](int row) {
    std::vector<std::uint8_t> pixels = Repeat(kBackdrop, 8);
    pixels[row] = one;
    return pixels;
  };
  struct Case {
    std::uint8_t tile;
    std::uint8_t attributes;
    std::function<std::vector<std::uint8_t>(int)> row;
  };
  const Case cases[] = {
      {0x05, 0x00, [&](int r) { return r < 8 ? diagonalRow(r) : Repeat(two, 8); }},
      {0x05, 0x80, [&](int r) { return r < 8 ? Repeat(two, 8) : diagonalRow(15 - r); }},
      {0x04, 0x00, [&](int) { return Repeat(three, 8); }},
  };
  for (const Case& c : cases) {
    SetSprite(0, 19, c.tile, c.attributes, 40);
    SetRegisters(0x28, 0x14);  // 8x16; the 8x8 table bit does not matter
    DrawLines(36);
    for (int r = 0; r < 16; ++r) {
      const std::vector<std::uint8_t> row = Row(20 + r);
      EXPECT_EQ(std::vector<std::uint8_t>(row.begin() + 40, row.begin() + 48), c.row(r))
          << "tile " << int(c.tile) << " attributes " << int(c.attributes) << " row " << r;
    }
    EXPECT_EQ(Row(36), Repeat(kBackdrop, 256));
  }
}

struct SpriteSpec {
  std::uint8_t attributes;
  std::uint8_t x;
};

TEST_F(PpuRenderTest, SpritePriorityAgainstBackgroundAndEachOther) {
  SetUniformTile(0x0000, 1, kStripesLow, kStripesHigh);
  SetUniformTile(0x0000, 6, 0xFF, 0x00);  // opaque, value 1
  FillNameTable(0x2000, 1, [](int, int) { return 0; });
  const std::uint8_t b3 = BackgroundColour(0, 3), b1 = BackgroundColour(0, 1), b2 = BackgroundColour(0, 2);
  const std::uint8_t s0 = SpriteColour(0, 1), s1 = SpriteColour(1, 1);
  const std::vector<std::uint8_t> background = {b3, b3, b1, b1, b2, b2, kBackdrop, kBackdrop};
  struct Case {
    const char* name;
    std::vector<SpriteSpec> sprites;  // entries 0, 1, ...; palette = entry
    std::vector<std::uint8_t> first16;
  };
  auto join = [](std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"front sprite covers the background", {{0x00, 0}}, join(Repeat(s0, 8), background)},
      {"behind sprite shows through transparent background",
       {{0x20, 0}},
       join({b3, b3, b1, b1, b2, b2, s0, s0}, background)},
      {"an earlier behind sprite hides a later front one",
       {{0x20, 0}, {0x01, 0}},
       join({b3, b3, b1, b1, b2, b2, s0, s0}, background)},
      {"an earlier sprite wins where both are opaque",
       {{0x00, 4}, {0x01, 0}},
       join({s1, s1, s1, s1, s0, s0, s0, s0}, {s0, s0, s0, s0, b2, b2, kBackdrop, kBackdrop})},
  };
  for (const Case& c : cases) {
    std::memset(SpriteMemory, 0xFF, kSpriteMemorySize);
    for (std::size_t i = 0; i < c.sprites.size(); ++i) {
      SetSprite(static_cast<int>(i), 29, 6, static_cast<std::uint8_t>(c.sprites[i].attributes | i), c.sprites[i].x);
    }
    SetRegisters(0x00, 0x1E);
    SetScroll(0, 0);
    DrawLines(30);
    EXPECT_EQ(First(Row(30), 16), c.first16) << c.name;
  }
}

TEST_F(PpuRenderTest, SpritesAtTheEdges) {
  SetUniformTile(0x0000, 6, 0xFF, 0x00);
  SetRegisters(0x00, 0x14);
  SetSprite(0, 255, 6, 0, 0);    // top 256: never on a visible line
  SetSprite(1, 239, 6, 0, 100);  // top 240: below the picture
  SetSprite(2, 0, 6, 1, 250);    // lines 1-8, pixels 250-255 visible
  const std::vector<std::uint8_t> flags = DrawLines();
  for (std::uint32_t line = 0; line < 240; ++line) {
    std::vector<std::uint8_t> expected = Repeat(kBackdrop, 256);
    if (line >= 1 && line <= 8) {
      for (int x = 250; x < 256; ++x) expected[x] = SpriteColour(1, 1);
    }
    ASSERT_EQ(Row(line), expected) << "line " << line;
    EXPECT_EQ(flags[line] & kLineSpriteZero, 0) << "line " << line;
  }
}

TEST_F(PpuRenderTest, EightSpritesOnALineSetOverflowAndTheLimitDropsTheNinth) {
  SetUniformTile(0x0000, 6, 0xFF, 0x00);
  struct Case {
    int sprites;
    std::uint32_t limit;
    bool overflow;
    int drawn;
  };
  for (const Case& c : {Case{7, 1, false, 7}, Case{8, 1, true, 8}, Case{9, 1, true, 8}, Case{9, 0, true, 9}}) {
    std::memset(SpriteMemory, 0xFF, kSpriteMemorySize);
    for (int i = 0; i < c.sprites; ++i) SetSprite(i, 49, 6, 0, static_cast<std::uint8_t>(i * 10));
    SpriteLimit = c.limit;
    SetRegisters(0x00, 0x14);
    const std::vector<std::uint8_t> flags = DrawLines(50);
    EXPECT_EQ((flags[50] & kLineOverflow) != 0, c.overflow) << c.sprites << " sprites, limit " << c.limit;
    EXPECT_EQ(flags[49] & kLineOverflow, 0);
    const std::vector<std::uint8_t> row = Row(50);
    for (int i = 0; i < c.sprites; ++i) {
      EXPECT_EQ(row[i * 10] == SpriteColour(0, 1), i < c.drawn) << c.sprites << " sprites, sprite " << i;
    }
  }
}

TEST_F(PpuRenderTest, SpriteZeroFlagNeedsAnOpaquePixelOfSpriteZeroOnly) {
  SetUniformTile(0x0000, 6, 0xFF, 0x00);
  SetTile(0x0000, 7, {0x01, 0, 0, 0, 0, 0, 0, 0}, {});  // only row 0 opaque
  struct Case {
    const char* name;
    std::uint8_t mask;
    std::uint8_t tile0;
    std::uint8_t attributes0;
    std::uint8_t tile1;
    std::vector<int> flaggedLines;
  };
  const Case cases[] = {
      {"opaque over the backdrop, left column hidden", 0x18, 6, 0x00, 6, {20, 21, 22, 23, 24, 25, 26, 27}},
      {"behind the background", 0x1E, 6, 0x20, 6, {20, 21, 22, 23, 24, 25, 26, 27}},
      {"only its opaque row", 0x1E, 7, 0x00, 6, {20}},
      {"flipped vertically", 0x1E, 7, 0x80, 6, {27}},
      {"other sprites never count", 0x1E, 0, 0x00, 6, {}},
      {"sprites off", 0x0A, 6, 0x00, 6, {}},
  };
  for (const Case& c : cases) {
    SetSprite(0, 19, c.tile0, c.attributes0, 0);
    SetSprite(1, 19, c.tile1, 0x00, 0);
    SetRegisters(0x00, c.mask);
    const std::vector<std::uint8_t> flags = DrawLines(30);
    std::vector<int> flagged;
    for (int line = 0; line <= 30; ++line) {
      if (flags[line] & kLineSpriteZero) flagged.push_back(line);
    }
    EXPECT_EQ(flagged, c.flaggedLines) << c.name;
  }
}

TEST_F(PpuRenderTest, LeftColumnMasks) {
  SetUniformTile(0x0000, 1, kStripesLow, kStripesHigh);
  SetUniformTile(0x0000, 8, 0xF0, 0x00);  // sprite pixels 0-3, value 1
  FillNameTable(0x2000, 1, [](int, int) { return 0; });
  SetSprite(0, 9, 8, 0x00, 0);
  const std::uint8_t b3 = BackgroundColour(0, 3), b1 = BackgroundColour(0, 1), b2 = BackgroundColour(0, 2);
  const std::uint8_t s = SpriteColour(0, 1), d = kBackdrop, k = kBlank;
  const std::vector<std::uint8_t> background = {b3, b3, b1, b1, b2, b2, d, d};
  struct Case {
    std::uint8_t mask;
    std::vector<std::uint8_t> left;
    std::vector<std::uint8_t> next;  // pixels 8-15
  };
  const Case cases[] = {
      {0x1E, {s, s, s, s, b2, b2, d, d}, background},
      {0x1A, background, background},              // background covers the hidden sprite pixels
      {0x1C, {s, s, s, s, k, k, k, k}, background},  // sprite pixels kept, the rest blanked
      {0x18, Repeat(k, 8), background},
      {0x14, {s, s, s, s, d, d, d, d}, Repeat(d, 8)},
      {0x10, {s, s, s, s, d, d, d, d}, Repeat(d, 8)},  // no background: no left-column rule
      {0x0A, background, background},
      {0x08, Repeat(k, 8), background},
  };
  for (const Case& c : cases) {
    SetRegisters(0x00, c.mask);
    SetScroll(0, 0);
    DrawLines(10);
    const std::vector<std::uint8_t> row = Row(10);
    EXPECT_EQ(First(row, 8), c.left) << "mask " << std::hex << int(c.mask);
    EXPECT_EQ(std::vector<std::uint8_t>(row.begin() + 8, row.begin() + 16), c.next) << "mask " << std::hex << int(c.mask);
  }
}

TEST_F(PpuRenderTest, ShortPictureBlanksTheTopAndBottomEightLines) {
  SetUniformTile(0x0000, 6, 0xFF, 0x00);
  FillNameTable(0x2000, 6, [](int, int) { return 1; });
  SetSprite(0, 2, 6, 0x20, 0);  // behind, lines 3-10: the hit flag still counts on blank lines
  for (std::uint32_t full : {0u, 1u}) {
    FullHeight = full;
    SetRegisters(0x00, 0x1E);
    const std::vector<std::uint8_t> flags = DrawLines();
    for (std::uint32_t line : {0u, 3u, 7u, 8u, 231u, 232u, 239u}) {
      const bool blank = !full && (line < 8 || line >= 232);
      EXPECT_EQ(Row(line), Repeat(blank ? kBlank : BackgroundColour(1, 1), 256)) << "full " << full << " line " << line;
    }
    EXPECT_NE(flags[3] & kLineSpriteZero, 0);
  }
}

TEST_F(PpuRenderTest, PaletteChangesShowOnTheNextLine) {
  SetUniformTile(0x0000, 1, kStripesLow, kStripesHigh);
  SetUniformTile(0x0000, 6, 0xFF, 0x00);
  FillNameTable(0x2000, 1, [](int, int) { return 2; });
  SetSprite(0, 0, 6, 0x03, 128);  // lines 1-8
  SetRegisters(0x00, 0x1E);
  DrawLines(1);
  EXPECT_EQ(Row(1)[0], BackgroundColour(2, 3));
  EXPECT_EQ(Row(1)[128], SpriteColour(3, 1));
  WriteVideoMemory(0x3F0B, 0x30);
  WriteVideoMemory(0x3F1D, 0x31);
  WriteVideoMemory(0x3F00, 0x3D);
  StartLine();
  RenderLine(2);
  const std::vector<std::uint8_t> row = Row(2);
  EXPECT_EQ(row[0], 0x30);
  EXPECT_EQ(row[2], BackgroundColour(2, 1));
  EXPECT_EQ(row[6], 0x3D);
  EXPECT_EQ(row[128], 0x31);
  PaletteCache[9] = 0x22;  // as a display change adjusts the cache in place
  RenderLine(3);
  EXPECT_EQ(Row(3)[2], 0x22);
}

TEST_F(PpuRenderTest, SpriteMemoryAndHeightChangesShowOnTheNextLine) {
  SetUniformTile(0x0000, 6, 0xFF, 0x00);  // both halves of a tall sprite: value 1
  SetUniformTile(0x0000, 7, 0xFF, 0x00);
  SetSprite(0, 9, 6, 0x00, 64);  // lines 10-17
  SetRegisters(0x00, 0x14);
  DrawLines(10);
  ASSERT_EQ(Row(10)[64], SpriteColour(0, 1));
  // Changes made between lines, as a game writing sprite memory or the
  // control register during the picture does.
  struct Step {
    std::uint8_t y;
    std::uint8_t control;
    std::uint32_t line;
    bool shown;
  };
  const Step steps[] = {
      {30, 0x00, 11, false},  // moved down to lines 31-38
      {5, 0x00, 12, true},    // lines 6-13
      {0, 0x00, 13, false},   // lines 1-8
      {0, 0x20, 14, true},    // the same bytes, 16 rows tall: lines 1-16
      {0, 0x00, 15, false},   // 8 rows again
  };
  for (const Step& step : steps) {
    SetSprite(0, step.y, 6, 0x00, 64);
    WritePpuRegister(0x2000, step.control);
    StartLine();
    const std::uint8_t flags = RenderLine(step.line);
    EXPECT_EQ(Row(step.line)[64], step.shown ? SpriteColour(0, 1) : kBackdrop) << "line " << step.line;
    EXPECT_EQ((flags & kLineSpriteZero) != 0, step.shown) << "line " << step.line;
  }
}

std::vector<std::uint16_t> fetches;
bool switchBank = false;

void RecordFetch(std::uint16_t address) {
  fetches.push_back(address);
  if (switchBank && fetches.size() == 1) SetChrRamPage(0, 4);
}

TEST_F(PpuRenderTest, AddressHookSeesEveryPatternFetchInOrder) {
  SetUniformTile(0x0000, 1, kStripesLow, kStripesHigh);
  SetUniformTile(0x0000, 6, 0xFF, 0x00);
  FillNameTable(0x2000, 1, [](int, int) { return 0; });
  SetSprite(0, 4, 6, 0, 100);
  SetRegisters(0x00, 0x1E);
  DrawLines(4);
  MapperPpuAddressHook = RecordFetch;
  fetches.clear();
  StartLine();
  RenderLine(5);
  ASSERT_EQ(fetches.size(), 2u + 32 * 2);
  EXPECT_EQ(fetches[0], 0x0060);  // the sprite, row 0
  EXPECT_EQ(fetches[1], 0x0068);
  for (std::size_t i = 2; i < fetches.size(); i += 2) {
    ASSERT_EQ(fetches[i], 0x0015) << i;  // tile 1, fine Y 5
    ASSERT_EQ(fetches[i + 1], 0x001D) << i;
  }
}

TEST_F(PpuRenderTest, BankSwitchByTheHookTakesEffectFromTheNextFetch) {
  SetUniformTile(0x0000, 1, kStripesLow, kStripesHigh);
  SetUniformTile(0x1000, 1, 0xFF, 0xFF);  // what page 0 shows after the switch
  FillNameTable(0x2000, 1, [](int, int) { return 0; });
  SetRegisters(0x00, 0x0A);
  MapperPpuAddressHook = RecordFetch;
  fetches.clear();
  switchBank = true;
  DrawLines(0);
  switchBank = false;
  const std::uint8_t b3 = BackgroundColour(0, 3), b1 = BackgroundColour(0, 1), b2 = BackgroundColour(0, 2);
  std::vector<std::uint8_t> expected = {b3, b3, b1, b1, b2, b2, kBackdrop, kBackdrop};
  const std::vector<std::uint8_t> rest = Repeat(b3, 248);
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(Row(0), expected);
}

TEST_F(PpuRenderTest, SpriteZeroOnLineForSkippedFrames) {
  struct Case {
    std::uint8_t mask;
    std::uint8_t y;
    std::uint32_t line;
    bool hit;
  };
  const Case cases[] = {
      {0x10, 10, 11, true}, {0x10, 10, 10, false}, {0x10, 10, 12, false},
      {0x08, 10, 11, false}, {0x10, 255, 0, false}, {0x10, 238, 239, true},
  };
  for (const Case& c : cases) {
    SetSprite(0, c.y, 0, 0, 0);
    WritePpuRegister(0x2001, c.mask);
    EXPECT_EQ(SpriteZeroOnLine(c.line), c.hit) << "mask " << int(c.mask) << " y " << int(c.y) << " line " << c.line;
  }
}

}  // namespace
