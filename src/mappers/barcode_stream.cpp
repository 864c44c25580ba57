#include "mappers/barcode_stream.h"

std::array<std::uint8_t, kBarcodeStreamCapacity> BarcodeStream;
std::atomic<std::uint32_t> BarcodeStreamLength{0};

bool BarcodePending() { return BarcodeStreamLength.load(std::memory_order_acquire) != 0; }

std::uint8_t NextBarcodeSample() {
  const std::uint32_t length = BarcodeStreamLength.load(std::memory_order_acquire);
  if (length == 0) return 0;
  const std::uint32_t next = length - 1;
  BarcodeStreamLength.store(next, std::memory_order_relaxed);
  return BarcodeStream[next] == kBarcodeLight ? kBarcodeLightSample : 0;
}
