#include "input/barcode.h"

#include <initializer_list>

namespace {

// Widths of the four elements of each digit, starting with the light one.
constexpr std::uint8_t kDigitWidths[10][4] = {
    {3, 2, 1, 1}, {2, 2, 2, 1}, {2, 1, 2, 2}, {1, 4, 1, 1}, {1, 1, 3, 2},
    {1, 2, 3, 1}, {1, 1, 1, 4}, {1, 3, 1, 2}, {1, 2, 1, 3}, {3, 1, 1, 2},
};

constexpr std::size_t kQuietModules = 20;

class StreamBuilder {
 public:
  void Modules(std::uint8_t colour, std::size_t count) {
    for (std::size_t i = 0; i < count * kBarcodeEntriesPerModule; ++i) BarcodeStream[length_++] = colour;
  }
  void Pattern(std::initializer_list<std::uint8_t> colours) {
    for (std::uint8_t colour : colours) Modules(colour, 1);
  }
  // Each digit is four runs of alternating colour starting with `first`.
  void Digits(const std::vector<int>& digits, std::size_t from, std::size_t to, std::uint8_t first) {
    std::uint8_t colour = first;
    for (std::size_t i = from; i < to; ++i) {
      for (std::uint8_t width : kDigitWidths[digits[i]]) {
        Modules(colour, width);
        colour = colour == kBarcodeLight ? kBarcodeDark : kBarcodeLight;
      }
    }
  }
  std::uint32_t length() const { return static_cast<std::uint32_t>(length_); }

 private:
  std::size_t length_ = 0;
};

}  // namespace

int BarcodeCheckDigit(const std::vector<int>& digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += (i % 2 == 0 ? 3 : 1) * digits[i];
  return (10 - sum % 10) % 10;
}

std::string EnterBarcode(std::string_view text, bool elevenDigits) {
  const std::size_t count = elevenDigits ? 11 : 7;
  const std::string error = elevenDigits ? "Must input 11 digits !!!" : "Must input 7 digits !!!";
  std::vector<int> digits;
  for (char c : text) {
    if (c == ' ') continue;
    // The dialog's mask lets only digits through; anything else (from the
    // runner's command line) cannot be drawn and counts as a wrong entry.
    if (c < '0' || c > '9') return error;
    digits.push_back(c - '0');
  }
  if (digits.size() != count) return error;

  BarcodeStreamLength.store(0, std::memory_order_release);
  digits.push_back(BarcodeCheckDigit(digits));
  const std::size_t half = digits.size() / 2;
  StreamBuilder stream;
  stream.Modules(kBarcodeLight, kQuietModules);
  stream.Pattern({kBarcodeDark, kBarcodeLight, kBarcodeDark});
  stream.Digits(digits, 0, half, kBarcodeLight);
  stream.Pattern({kBarcodeLight, kBarcodeDark, kBarcodeLight, kBarcodeDark, kBarcodeLight});
  stream.Digits(digits, half, digits.size(), kBarcodeDark);
  stream.Pattern({kBarcodeDark, kBarcodeLight, kBarcodeDark});
  stream.Modules(kBarcodeLight, kQuietModules);
  BarcodeStreamLength.store(stream.length(), std::memory_order_release);
  return "";
}
