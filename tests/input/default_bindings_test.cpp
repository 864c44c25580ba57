#include "input/default_bindings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/config_bindings.h"
#include "config/config_keys.h"
#include "core/io_ports.h"

namespace {

TEST(DefaultBindingsTest, AFirstRunCanPlayAndReachEveryFunction) {
  const InputBindings bindings = InputBindingsOf(DefaultConfig("/p/"));
  const KeyboardPad& pad = bindings.keyboard[0];
  const struct {
    int button;
    std::uint8_t key;
  } pad1[] = {
      {kButtonA, 'X'},         {kButtonB, 'Z'},        {kButtonSelect, 0xA1}, {kButtonStart, 0x0D},
      {kButtonUp, 0x26},       {kButtonDown, 0x28},    {kButtonLeft, 0x25},   {kButtonRight, 0x27},
  };
  for (const auto& b : pad1) EXPECT_EQ(pad.Keys[b.button], b.key) << b.button;
  for (int other = 1; other < kPadCount; ++other) {
    EXPECT_EQ(bindings.keyboard[other].Keys, (std::array<std::uint8_t, kPadKeyCount>{})) << other;
  }

  const struct {
    int function;
    std::uint8_t key;
  } functions[] = {
      {kFunctionSave, 0x74}, {kFunctionLoad, 0x76},       {kFunctionSlotDown, 0x75},      {kFunctionSlotUp, 0x77},
      {kFunctionReset, 0x71}, {kFunctionFullscreen, 0x7A}, {kFunctionScreenshot, 0x7B}, {kFunctionRomInformation, 0x70},
  };
  for (const auto& f : functions) EXPECT_EQ(bindings.functionKeys[f.function], f.key) << f.function;
  EXPECT_EQ(bindings.pauseKey, 'P');

  // Each used function and the Pause key on a key of its own, none shared
  // with pad 1 and none Escape (which leaves the game).
  std::map<std::uint8_t, std::string> owner;
  for (int key = 0; key < kPadKeyCount; ++key) {
    if (pad.Keys[key] != 0) owner[pad.Keys[key]] = "pad key " + std::to_string(key);
  }
  for (int f = 0; f <= kUsedFunctionKeys; ++f) {
    const std::uint8_t key = f < kUsedFunctionKeys ? bindings.functionKeys[f] : bindings.pauseKey;
    ASSERT_NE(key, 0) << "function " << f;
    EXPECT_NE(key, 0x1B) << "function " << f;
    const auto [at, fresh] = owner.emplace(key, "function " + std::to_string(f));
    EXPECT_TRUE(fresh) << "function " << f << " shares its key with " << at->second;
  }
  for (int unused = kUsedFunctionKeys; unused < kFunctionKeyCount; ++unused) {
    EXPECT_EQ(bindings.functionKeys[unused], 0);
  }
}

}  // namespace
