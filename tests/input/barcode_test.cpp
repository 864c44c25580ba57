// The barcode stream: check digit, module rendering, playback order, the
// dialog's error texts, and the runner's --barcode option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/barcode.h"
#include "support/ines_image.h"
#include "support/run_tool.h"

namespace {

std::vector<int> Digits(const std::string& text) {
  std::vector<int> digits;
  for (char c : text) digits.push_back(c - '0');
  return digits;
}

class BarcodeTest : public ::testing::Test {
 protected:
  void TearDown() override { BarcodeStreamLength = 0; }
};

TEST_F(BarcodeTest, CheckDigit) {
  const std::pair<const char*, int> cases[] = {
      {"03600029145", 2},  // the UPC-A example: 3 x 14 + 16 = 58
      {"9638507", 4},      // the EAN-8 example 96385074
      {"1234567", 0},
      {"00000000000", 0},
  };
  for (const auto& [digits, check] : cases) EXPECT_EQ(BarcodeCheckDigit(Digits(digits)), check) << digits;
}

TEST_F(BarcodeTest, StreamLengths) {
  ASSERT_EQ(EnterBarcode("03600029145", true), "");
  EXPECT_EQ(BarcodeStreamLength, 27000u);  // 135 modules
  ASSERT_EQ(EnterBarcode("1234567", false), "");
  EXPECT_EQ(BarcodeStreamLength, 21400u);  // 107 modules
}

// Standard UPC-A / EAN-8 symbols, '1' for a dark module: left digits in
// the L code, right digits in its complement.
std::string Symbol(const std::string& digits) {
  static const char* const kLeftCodes[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                             "0110001", "0101111", "0111011", "0110111", "0001011"};
  std::string symbol = std::string(20, '0') + "101";
  const std::size_t half = digits.size() / 2;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i == half) symbol += "01010";
    std::string code = kLeftCodes[digits[i] - '0'];
    if (i >= half) {
      for (char& c : code) c = c == '0' ? '1' : '0';
    }
    symbol += code;
  }
  return symbol + "101" + std::string(20, '0');
}

// Reads the stream back as modules: every 200 entries must agree.
std::string Modules() {
  std::string modules;
  const std::uint32_t length = BarcodeStreamLength;
  EXPECT_EQ(length % kBarcodeEntriesPerModule, 0u);
  for (std::uint32_t start = 0; start < length; start += kBarcodeEntriesPerModule) {
    const std::uint8_t entry = BarcodeStream[start];
    for (std::size_t i = 1; i < kBarcodeEntriesPerModule; ++i) {
      if (BarcodeStream[start + i] != entry) ADD_FAILURE() << "module at entry " << start << " is not uniform";
    }
    modules += entry == kBarcodeDark ? '1' : '0';
  }
  return modules;
}

TEST_F(BarcodeTest, RendersTheStandardSymbols) {
  ASSERT_EQ(EnterBarcode("03600029145", true), "");
  EXPECT_EQ(Modules(), Symbol("036000291452"));
  ASSERT_EQ(EnterBarcode("9638507", false), "");
  EXPECT_EQ(Modules(), Symbol("96385074"));
}

// Played from the last entry: the trailing quiet zone comes first.
TEST_F(BarcodeTest, FirstReadsAreTheQuietZone) {
  ASSERT_EQ(EnterBarcode("03600029145", true), "");
  for (int i = 0; i < 4000; ++i) ASSERT_EQ(NextBarcodeSample(), kBarcodeLightSample) << i;
  EXPECT_EQ(NextBarcodeSample(), 0);  // the end guard's last bar
  EXPECT_EQ(BarcodeStreamLength, 27000u - 4001u);
  while (BarcodePending()) NextBarcodeSample();
  EXPECT_EQ(NextBarcodeSample(), 0);
  EXPECT_EQ(BarcodeStreamLength, 0u);
}

TEST_F(BarcodeTest, WrongCountsAreRefusedAndKeepTheStream) {
  ASSERT_EQ(EnterBarcode("1234567", false), "");
  NextBarcodeSample();
  const std::vector<std::uint8_t> before(BarcodeStream.begin(), BarcodeStream.end());
  const struct {
    const char* text;
    bool eleven;
    const char* error;
  } cases[] = {
      {"1234567", true, "Must input 11 digits !!!"},
      {"036000291452", true, "Must input 11 digits !!!"},
      {"03600029145", false, "Must input 7 digits !!!"},
      {"      ", false, "Must input 7 digits !!!"},
      {"12345a7", false, "Must input 7 digits !!!"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnterBarcode(c.text, c.eleven), c.error) << c.text;
    EXPECT_EQ(BarcodeStreamLength, 21399u) << c.text;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), BarcodeStream.begin())) << c.text;
  }
}

// Unfilled places of the dialog's mask read as blanks and are skipped.
TEST_F(BarcodeTest, BlanksAreSkipped) {
  ASSERT_EQ(EnterBarcode(" 12 345 67    ", false), "");
  const std::string spaced = Modules();
  ASSERT_EQ(EnterBarcode("1234567", false), "");
  EXPECT_EQ(Modules(), spaced);
}

// The runner feeds the code at power-on; the game's reads of 0x6000 (here
// the runner's own peek after one frame) get the stream.
TEST(BarcodeRunner, FeedsTheCodeAtPowerOn) {
  TempDir dir;
  const std::string game = "'" + dir.Write("bandai.nes", MakeInesImage({.prgBanks16K = 8, .flags7 = 0x10})) + "'";  // mapper 16
  const ToolRun with = RunQarnelRun(game + " --frames 1 --barcode 1234567 --peek 6000:3");
  EXPECT_EQ(with.exitCode, 0) << with.output;
  EXPECT_NE(with.output.find("6000: 08 08 08"), std::string::npos) << with.output;
  const ToolRun without = RunQarnelRun(game + " --frames 1 --peek 6000:3");
  EXPECT_NE(without.output.find("6000: 00 00 00"), std::string::npos) << without.output;
  const ToolRun wrong = RunQarnelRun(game + " --frames 1 --barcode 12345");
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_NE(wrong.output.find("Must input 7 digits !!!"), std::string::npos) << wrong.output;
}

}  // namespace
