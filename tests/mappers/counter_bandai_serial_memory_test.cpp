// Mapper 16's serial memory driven the way a game drives it, through the
// control register 0xD and reads of 0x6000-0x7FFF, and the barcode stream
// played ahead of it.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/mapper_hooks.h"
#include "core/memory_map.h"
#include "input/barcode.h"
#include "mappers/latch_mapper_fixture.h"
#include "mappers/mapper16_eeprom.h"
#include "session/power_on.h"

namespace {

constexpr std::uint16_t kControl = 0x800D;

void Control(std::initializer_list<std::uint8_t> values) {
  for (std::uint8_t v : values) CpuWrite(kControl, v);
}

// The common chip (type 0): fixed five-value line patterns.
struct CommonChip {
  static void Start() { Control({0x00, 0x40, 0x60, 0x20, 0x00}); }
  static void Stop() { Control({0x00, 0x20, 0x60, 0x40, 0x00}); }
  static void EndRead() { Control({0x00, 0x20, 0x60, 0x40, 0xC0}); }
  static void Acknowledge() { Control({0x00, 0x20, 0xA0, 0x00}); }
  static void Byte(std::uint8_t byte) {
    for (int bit = 7; bit >= 0; --bit) {
      if ((byte >> bit) & 1) {
        Control({0x00, 0x40, 0x60, 0x40, 0x00});
      } else {
        Control({0x00, 0x20, 0x00});
      }
    }
    Acknowledge();
  }
};

// The small chip (types 1 and 2): line edges, least significant bit first,
// every ninth clock an acknowledge.
struct SmallChip {
  static void Start() { Control({0x40, 0x60, 0x20, 0x00}); }
  static void Stop() { Control({0x00, 0x20, 0x60, 0x40}); }
  static void Byte(std::uint8_t byte) {
    for (int bit = 0; bit < 8; ++bit) {
      const auto data = static_cast<std::uint8_t>(((byte >> bit) & 1) << 6);
      Control({data, static_cast<std::uint8_t>(data | 0x20), data});
    }
    Control({0xC0, 0xE0, 0xC0});  // the acknowledge clock, read enabled
  }
};

// Nine reads per byte: the first returns 0, then one bit per read.
std::vector<std::uint8_t> Reads(int count) {
  std::vector<std::uint8_t> values;
  for (int i = 0; i < count; ++i) values.push_back(CpuRead(static_cast<std::uint16_t>(0x6000 + (i * 37) % 0x2000)));
  return values;
}

std::vector<std::uint8_t> ByteReads(std::uint8_t byte, bool leastSignificantFirst) {
  std::vector<std::uint8_t> values = {0};
  for (int n = 1; n <= 8; ++n) {
    const int bit = leastSignificantFirst ? n - 1 : 8 - n;
    values.push_back(((byte >> bit) & 1) ? 0x10 : 0x00);
  }
  return values;
}

class SerialMemoryTest : public LatchMapperTest {
 protected:
  void StartType(std::uint32_t type, std::uint32_t crc = 0) {
    Start({.mapper = 16});
    Mapper16EepromType = type;
    if (crc != 0) Cart.ImageCrc = crc;
    PowerOn(session);
  }
  void TearDown() override {
    BarcodeStreamLength = 0;
    LatchMapperTest::TearDown();
  }
};

TEST_F(SerialMemoryTest, CommonChipWritesAndReadsBack) {
  StartType(0);
  EXPECT_EQ(Reads(9), std::vector<std::uint8_t>(9, 0));  // no read transaction yet
  CommonChip::Start();
  CommonChip::Byte(0xA0);
  CommonChip::Byte(0x42);
  CommonChip::Byte(0xB5);
  CommonChip::Byte(0x3C);  // the next address
  CommonChip::Stop();
  EXPECT_EQ(Mapper16Eeprom[0x42], 0xB5);
  EXPECT_EQ(Mapper16Eeprom[0x43], 0x3C);

  CommonChip::Start();
  CommonChip::Byte(0xA0);
  CommonChip::Byte(0x42);
  CommonChip::Start();
  CommonChip::Byte(0xA1);
  std::vector<std::uint8_t> expected = ByteReads(0xB5, false);
  const std::vector<std::uint8_t> second = ByteReads(0x3C, false);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(Reads(18), expected);
  CommonChip::EndRead();
  EXPECT_EQ(Reads(9), std::vector<std::uint8_t>(9, 0));
}

TEST_F(SerialMemoryTest, CommonChipIgnoresBitsOutsideATransaction) {
  StartType(0);
  CommonChip::Byte(0xA0);
  CommonChip::Byte(0x10);
  CommonChip::Byte(0x77);
  EXPECT_EQ(Mapper16Eeprom[0x10], 0);
}

// 0x80 throws away a half-collected pattern; a lone 0x40 cannot begin one.
TEST_F(SerialMemoryTest, RestartAndLeading0x40) {
  StartType(0);
  Control({0x00, 0x20, 0x80, 0x40});
  CommonChip::Start();
  CommonChip::Byte(0xA0);
  CommonChip::Byte(0x05);
  CommonChip::Byte(0x99);
  CommonChip::Stop();
  EXPECT_EQ(Mapper16Eeprom[0x05], 0x99);
}

class SmallChipTest : public SerialMemoryTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(SmallChipTest, WritesAndReadsLeastSignificantBitFirst) {
  StartType(GetParam());
  SmallChip::Start();
  SmallChip::Byte(0x21);  // address 0x21, write
  SmallChip::Byte(0x8E);
  SmallChip::Byte(0x71);
  SmallChip::Stop();
  EXPECT_EQ(Mapper16Eeprom[0x21], 0x8E);
  EXPECT_EQ(Mapper16Eeprom[0x22], 0x71);

  SmallChip::Start();
  SmallChip::Byte(0x80 | 0x21);  // address 0x21, read
  std::vector<std::uint8_t> expected = ByteReads(0x8E, true);
  const std::vector<std::uint8_t> second = ByteReads(0x71, true);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(Reads(18), expected);
  SmallChip::Stop();
  EXPECT_EQ(Reads(9), std::vector<std::uint8_t>(9, 0));
}

// The address has seven bits: 0x7F is followed by 0x00.
TEST_P(SmallChipTest, AddressWrapsAt128) {
  StartType(GetParam());
  SmallChip::Start();
  SmallChip::Byte(0x7F);
  SmallChip::Byte(0x11);
  SmallChip::Byte(0x22);
  SmallChip::Stop();
  EXPECT_EQ(Mapper16Eeprom[0x7F], 0x11);
  EXPECT_EQ(Mapper16Eeprom[0x00], 0x22);
  EXPECT_EQ(Mapper16Eeprom[0x80], 0x00);
}

INSTANTIATE_TEST_SUITE_P(Types, SmallChipTest, ::testing::Values(1u, 2u));

// The barcode plays first, one entry per read; once drained the reads are
// the serial memory's again.
TEST_F(SerialMemoryTest, BarcodeStreamPlaysBeforeTheSerialMemory) {
  StartType(0);
  Mapper16Eeprom[0x30] = 0xFF;
  CommonChip::Start();
  CommonChip::Byte(0xA0);
  CommonChip::Byte(0x30);
  CommonChip::Start();
  CommonChip::Byte(0xA1);
  ASSERT_EQ(EnterBarcode("1234567", false), "");
  std::vector<std::uint8_t> expected;
  for (int i = 21399; i >= 0; --i) expected.push_back(BarcodeStream[i] == kBarcodeLight ? kBarcodeLightSample : 0);
  const std::vector<std::uint8_t> played = Reads(21400);
  EXPECT_EQ(played.front(), kBarcodeLightSample);
  EXPECT_EQ(played, expected);
  EXPECT_FALSE(BarcodePending());
  EXPECT_EQ(Reads(9), ByteReads(0xFF, false));
}

// One image has no serial memory: 0x6000-0x7FFF read as RAM, register 0xD
// does nothing, and the barcode stream is not read.
TEST_F(SerialMemoryTest, ImageWithoutSerialMemory) {
  StartType(0, 0x3F15D20D);
  EXPECT_EQ(MapperIoWrite, nullptr);
  CpuMemory[0x6000] = 0x5A;
  ASSERT_EQ(EnterBarcode("1234567", false), "");
  EXPECT_EQ(CpuRead(0x6000), 0x5A);
  EXPECT_EQ(BarcodeStreamLength, 21400u);
  CpuWrite(0x6008, 2);  // the registers are still there
  EXPECT_EQ(PrgBanks()[0], 4);
}

}  // namespace
