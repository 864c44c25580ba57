#pragma once
// A powered-on console with pattern RAM and vertical mirroring, set up for
// picture-processor tests: known palettes, helpers to write patterns, name
// tables and sprites, and to draw lines the way the frame loop does.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/mapper_hooks.h"
#include "core/ppu.h"
#include "core/ppu_registers.h"
#include "session/game_session.h"
#include "session/power_on.h"
#include "support/ines_image.h"
#include "video/colour_tables.h"

// Colours (the frame buffer holds colour numbers: ColourTable is the
// identity on a console without a display).
constexpr std::uint8_t kBackdrop = 0x21;
constexpr std::uint8_t kBlank = 0x0F;
// Background palette p, value 1-3 -> 0x01 + p * 0x10 + value - 1; sprite
// palette p -> 0x05 + p * 0x10 + value - 1. All distinct and non-zero.
constexpr std::uint8_t BackgroundColour(int palette, int value) { return static_cast<std::uint8_t>(0x01 + palette * 0x10 + value - 1); }
constexpr std::uint8_t SpriteColour(int palette, int value) { return static_cast<std::uint8_t>(0x05 + palette * 0x10 + value - 1); }

class PpuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadGame(session, dir.Write("ppu.nes", MakeInesImage({.prgBanks16K = 1, .chrBanks8K = 0, .flags6 = 1}))));
    PowerOn(session);
    ResetPpu();
    Cart.VBlankMode = 0;
    SpriteLimit = 0;
    FullHeight = 1;
    VblankState = 0;
    Ppu = PpuState{};
    std::memset(SpriteMemory, 0xFF, kSpriteMemorySize);  // every sprite off screen
    WriteVideoMemory(0x3F00, kBackdrop);
    for (int palette = 0; palette < 4; ++palette) {
      for (int value = 1; value < 4; ++value) {
        WriteVideoMemory(0x3F00 + palette * 4 + value, BackgroundColour(palette, value));
        WriteVideoMemory(0x3F10 + palette * 4 + value, SpriteColour(palette, value));
      }
    }
  }

  void TearDown() override {
    MapperPpuAddressHook = nullptr;
    SpriteLimit = 0;
    FullHeight = 0;
    Cart.VBlankMode = 0;
    FreeGame(session);
  }

  // The 8 rows of a tile in pattern RAM (table 0x0000 or 0x1000).
  void SetTile(std::uint32_t table, std::uint32_t tile, const std::array<std::uint8_t, 8>& low,
               const std::array<std::uint8_t, 8>& high) {
    for (int row = 0; row < 8; ++row) {
      PpuMemory[table + tile * 16 + row] = low[row];
      PpuMemory[table + tile * 16 + row + 8] = high[row];
    }
  }
  void SetUniformTile(std::uint32_t table, std::uint32_t tile, std::uint8_t low, std::uint8_t high) {
    SetTile(table, tile, {low, low, low, low, low, low, low, low}, {high, high, high, high, high, high, high, high});
  }

  void SetSprite(int entry, std::uint8_t y, std::uint8_t tile, std::uint8_t attributes, std::uint8_t x) {
    std::uint8_t* sprite = SpriteMemory + entry * 4;
    sprite[0] = y;
    sprite[1] = tile;
    sprite[2] = attributes;
    sprite[3] = x;
  }

  void SetRegisters(std::uint8_t control, std::uint8_t mask) {
    WritePpuRegister(0x2000, control);
    WritePpuRegister(0x2001, mask);
  }

  void SetScroll(std::uint8_t x, std::uint8_t y) {
    ReadPpuRegister(0x2002);
    WritePpuRegister(0x2005, x);
    WritePpuRegister(0x2005, y);
  }

  // Lines 0 to last of a drawn frame; returns the flags of each.
  std::vector<std::uint8_t> DrawLines(std::uint32_t last = 239) {
    std::vector<std::uint8_t> flags;
    StartFrame();
    for (std::uint32_t line = 0; line <= last; ++line) {
      StartLine();
      flags.push_back(RenderLine(line));
      EndLine();
    }
    return flags;
  }

  // The 256 visible pixels of a drawn line.
  std::vector<std::uint8_t> Row(std::uint32_t line) const {
    const std::uint8_t* row = FrameBuffer + line * kFrameBufferWidth + 8;
    return std::vector<std::uint8_t>(row, row + 256);
  }

  TempDir dir;
  GameSession session;
};
