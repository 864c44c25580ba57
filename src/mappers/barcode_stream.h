#pragma once
// The light (1) and dark (0) entries the barcode reader of some mapper-16
// cartridges sees, 200 per module, which the mapper's 0x6000-0x7FFF reads
// play back one entry per read, last entry first. The barcode entry
// (input/barcode.h) fills it.
//
// The window thread builds the stream while the emulation thread is paused
// (or before it starts); the length is atomic so the two threads agree on
// when the stream is there.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

constexpr std::size_t kBarcodeEntriesPerModule = 200;
constexpr std::size_t kBarcodeMaxModules = 135;  // an 11-digit code
constexpr std::size_t kBarcodeStreamCapacity = kBarcodeEntriesPerModule * kBarcodeMaxModules;

constexpr std::uint8_t kBarcodeLight = 1;
constexpr std::uint8_t kBarcodeDark = 0;
constexpr std::uint8_t kBarcodeLightSample = 0x08;  // what a read returns for a light entry

extern std::array<std::uint8_t, kBarcodeStreamCapacity> BarcodeStream;
extern std::atomic<std::uint32_t> BarcodeStreamLength;

// True while the stream still has entries to play.
bool BarcodePending();

// Plays the next entry: kBarcodeLightSample for light, 0 for dark.
std::uint8_t NextBarcodeSample();
