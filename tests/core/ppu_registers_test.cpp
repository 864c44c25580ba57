#include <gtest/gtest.h>

#include "core/ppu_fixture.h"

namespace {

using PpuRegistersTest = PpuFixture;

struct StatusCase {
  std::uint32_t mode;
  std::uint32_t scanline;
  std::uint32_t vblankState;
  std::uint8_t stored;
  std::uint8_t read;
  std::uint8_t storedAfter;
};

TEST_F(PpuRegistersTest, StatusReadFollowsTheVblankTimingMode) {
  const StatusCase cases[] = {
      // Modes 1-3: the stored flag is read and cleared, whatever the line.
      {1, 100, 0, 0xE0, 0xE0, 0x60},
      {2, 245, 2, 0x80, 0x80, 0x00},
      {3, 10, 1, 0x40, 0x40, 0x40},
      // Mode 0 before line 241: the flag reads clear and stays as stored.
      {0, 0, 2, 0xC0, 0x40, 0xC0},
      {0, 240, 1, 0x80, 0x00, 0x80},
      // Mode 0 from line 241: after the flag was raised, read and cleared...
      {0, 241, 1, 0x80, 0x80, 0x00},
      {0, 250, 1, 0x40, 0x40, 0x40},
      // ...after the NMI line, read set and kept set...
      {0, 241, 2, 0x00, 0x80, 0x80},
      {0, 261, 2, 0x60, 0xE0, 0xE0},
      // ...and before either, 0.
      {0, 245, 0, 0xC0, 0x00, 0xC0},
  };
  for (const StatusCase& c : cases) {
    Cart.VBlankMode = c.mode;
    Scanline = c.scanline;
    VblankState = c.vblankState;
    CpuMemory[kPpuStatus] = c.stored;
    Ppu.writeToggle = 1;
    const std::uint8_t read = ReadPpuRegister(0x2002);
    EXPECT_EQ(read, c.read) << "mode " << c.mode << " line " << c.scanline << " state " << c.vblankState;
    EXPECT_EQ(CpuMemory[kPpuStatus], c.storedAfter) << "mode " << c.mode << " line " << c.scanline;
    EXPECT_EQ(Ppu.writeToggle, 0u);
  }
}

TEST_F(PpuRegistersTest, WriteOnlyRegistersReadAsZero) {
  SetRegisters(0x90, 0x1E);
  WritePpuRegister(0x2003, 0x10);
  WritePpuRegister(0x2004, 0x77);
  for (std::uint16_t address : {0x2000, 0x2001, 0x2003, 0x2004, 0x2005, 0x2006, 0x2FF8, 0x2FFC}) {
    EXPECT_EQ(ReadPpuRegister(address), 0) << std::hex << address;
  }
  EXPECT_EQ(CpuMemory[kPpuControl], 0x90);
  EXPECT_EQ(CpuMemory[kPpuMask], 0x1E);
}

struct Write {
  std::uint16_t address;  // 0x2002 means a status read
  std::uint8_t value;
};

struct AddressCase {
  const char* name;
  std::vector<Write> writes;
  std::uint16_t t;
  std::uint16_t v;
  std::uint8_t fineX;
  std::int32_t vramAddress;
  std::uint32_t writeToggle;
};

TEST_F(PpuRegistersTest, ScrollAndAddressWritesUpdateTAndV) {
  const AddressCase cases[] = {
      {"control name table", {{0x2000, 0x03}}, 0x0C00, 0, 0, 0, 0},
      {"scroll pair", {{0x2005, 0x7D}, {0x2005, 0x5E}}, 0x616F, 0, 5, 0, 0},
      {"scroll keeps the name table", {{0x2000, 0x01}, {0x2005, 0xFF}, {0x2005, 0xFF}, {0x2000, 0x02}}, 0x7BFF, 0, 7, 0, 0},
      {"first scroll write only", {{0x2005, 0x0B}}, 0x0001, 0, 3, 0, 1},
      {"address pair sets v and the data address", {{0x2006, 0x3D}, {0x2006, 0xF0}}, 0x3DF0, 0x3DF0, 0, 0x3DF0, 0},
      {"address high bits dropped", {{0x2006, 0xFF}, {0x2006, 0x12}}, 0x3F12, 0x3F12, 0, 0x3F12, 0},
      {"status read restarts the pair", {{0x2005, 0x10}, {0x2002, 0}, {0x2005, 0x20}}, 0x0004, 0, 0, 0, 1},
      {"scroll then address share the toggle", {{0x2005, 0x08}, {0x2006, 0x21}}, 0x0021, 0x0021, 0, 0x0021, 0},
  };
  for (const AddressCase& c : cases) {
    Ppu = PpuState{};
    for (const Write& w : c.writes) {
      if (w.address == 0x2002) {
        ReadPpuRegister(0x2002);
      } else {
        WritePpuRegister(w.address, w.value);
      }
    }
    EXPECT_EQ(Ppu.t, c.t) << c.name;
    EXPECT_EQ(Ppu.v, c.v) << c.name;
    EXPECT_EQ(Ppu.fineX, c.fineX) << c.name;
    EXPECT_EQ(Ppu.vramAddress, c.vramAddress) << c.name;
    EXPECT_EQ(Ppu.writeToggle, c.writeToggle) << c.name;
  }
}

void SetDataAddress(std::uint16_t address) {
  ReadPpuRegister(0x2002);
  WritePpuRegister(0x2006, static_cast<std::uint8_t>(address >> 8));
  WritePpuRegister(0x2006, static_cast<std::uint8_t>(address));
}

TEST_F(PpuRegistersTest, DataReadsAreDelayedByOneRead) {
  PpuMemory[0x2000] = 0xAA;
  PpuMemory[0x2001] = 0xBB;
  Ppu.readBuffer = 0x55;
  SetDataAddress(0x2000);
  EXPECT_EQ(ReadPpuRegister(0x2007), 0x55);
  EXPECT_EQ(ReadPpuRegister(0x2007), 0xAA);
  EXPECT_EQ(ReadPpuRegister(0x2007), 0xBB);

  WriteVideoMemory(0x3F01, 0x2C);  // palette reads are delayed too
  SetDataAddress(0x3F01);
  EXPECT_EQ(ReadPpuRegister(0x2007), 0x00);  // byte 0x2002 of the last round
  EXPECT_EQ(ReadPpuRegister(0x2007), 0x2C);
}

TEST_F(PpuRegistersTest, DataAccessesReachEveryArea) {
  WriteVideoMemory(0x0123, 0x11);
  WriteVideoMemory(0x2C05, 0x22);  // vertical mirroring: 0x2C00 is 0x2400
  WriteVideoMemory(0x3F15, 0x33);
  struct ReadCase {
    std::uint16_t address;
    std::uint8_t value;
  };
  const ReadCase cases[] = {{0x0123, 0x11}, {0x2405, 0x22}, {0x3405, 0x22}, {0x3F15, 0x33}, {0x3F35, 0x33}, {0x7F15, 0x33}};
  for (const ReadCase& c : cases) {
    SetDataAddress(c.address);
    ReadPpuRegister(0x2007);
    EXPECT_EQ(ReadPpuRegister(0x2007), c.value) << std::hex << c.address;
  }
}

TEST_F(PpuRegistersTest, DataAddressStepsBy1Or32AndWraps) {
  SetDataAddress(0x2000);
  WritePpuRegister(0x2007, 1);
  WritePpuRegister(0x2007, 2);
  EXPECT_EQ(Ppu.vramAddress, 0x2002);
  WritePpuRegister(0x2000, kControlIncrement32);
  WritePpuRegister(0x2007, 3);
  ReadPpuRegister(0x2007);
  EXPECT_EQ(Ppu.vramAddress, 0x2042);
  EXPECT_EQ(PpuMemory[0x2000], 1);
  EXPECT_EQ(PpuMemory[0x2001], 2);
  EXPECT_EQ(PpuMemory[0x2002], 3);
  EXPECT_EQ(Ppu.v, 0x2000);  // rendering address untouched by data accesses

  WritePpuRegister(0x2000, 0);
  PpuMemory[0x0000] = 0x9C;
  SetDataAddress(0x3FFF);
  ReadPpuRegister(0x2007);
  ReadPpuRegister(0x2007);  // buffers 0x4000, that is 0x0000
  EXPECT_EQ(ReadPpuRegister(0x2007), 0x9C);
}

TEST_F(PpuRegistersTest, MapperReadOverrideReplacesTheBuffer) {
  PpuMemory[0x2000] = 0xAA;
  SetDataAddress(0x2000);
  Ppu.readOverride = 0x42;
  EXPECT_EQ(ReadPpuRegister(0x2007), 0x42);
  EXPECT_EQ(ReadPpuRegister(0x2007), 0x42);
  EXPECT_EQ(Ppu.readBuffer, 0x00);  // still filled: byte 0x2001
  Ppu.readOverride = -1;
  EXPECT_EQ(ReadPpuRegister(0x2007), 0x00);
  ResetPpu();
  EXPECT_EQ(Ppu.readOverride, -1);
}

TEST_F(PpuRegistersTest, OamDataWritesStepTheAddressAndWrap) {
  WritePpuRegister(0x2003, 0xFE);
  for (std::uint8_t value : {0x10, 0x20, 0x30}) WritePpuRegister(0x2004, value);
  EXPECT_EQ(SpriteMemory[0xFE], 0x10);
  EXPECT_EQ(SpriteMemory[0xFF], 0x20);
  EXPECT_EQ(SpriteMemory[0x00], 0x30);
  EXPECT_EQ(CpuMemory[kOamAddress], 0x01);
}

TEST_F(PpuRegistersTest, SpriteFetchOfRenderedLinesResetsTheOamAddress) {
  struct Case {
    std::uint32_t line;
    std::uint8_t mask;
    std::uint8_t addressAfter;
  };
  const Case cases[] = {
      {0, 0x18, 0x00},   {120, 0x08, 0x00}, {239, 0x10, 0x00}, {261, 0x18, 0x00},  // rendered lines
      {240, 0x18, 0x80}, {241, 0x18, 0x80}, {260, 0x18, 0x80},                      // VBlank lines
      {100, 0x00, 0x80}, {261, 0x06, 0x80},                                         // rendering off
  };
  for (const Case& c : cases) {
    WritePpuRegister(0x2001, c.mask);
    WritePpuRegister(0x2003, 0x80);
    EndLineSpriteFetch(c.line);
    EXPECT_EQ(CpuMemory[kOamAddress], c.addressAfter) << "line " << c.line << " mask " << int(c.mask);
  }
}

TEST_F(PpuRegistersTest, OnlyTheFirstEightAddressesAreRegisters) {
  WritePpuRegister(0x2002, 0xFF);  // status is not writable
  EXPECT_EQ(CpuMemory[kPpuStatus], 0x00);
  WritePpuRegister(0x2010, 0x5A);  // a mirror is plain memory
  EXPECT_EQ(CpuMemory[0x2010], 0x5A);
  EXPECT_EQ(CpuMemory[kPpuControl], 0x00);
  EXPECT_EQ(Ppu.t, 0);
}

}  // namespace
