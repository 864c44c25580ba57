// Frames the runner does not draw must run as drawn ones do: the line flags
// worked out without drawing equal those of the line renderer.
#include <random>

#include "core/ppu_fixture.h"

namespace {

class LineFlagsTest : public PpuFixture {};

TEST_F(LineFlagsTest, EqualTheRenderedLinesFlagsOnRandomSpriteScenes) {
  std::mt19937 random(2024);
  for (int scene = 0; scene < 40; ++scene) {
    // Patterns with many empty rows, so sprite 0 is often transparent on its line.
    for (std::uint32_t i = 0; i < 0x2000; ++i) PpuMemory[i] = random() % 3 == 0 ? static_cast<std::uint8_t>(random()) : 0;
    // Crowd the sprites into a band so eight or more often share a line.
    for (int entry = 0; entry < 64; ++entry) {
      const std::uint8_t y = static_cast<std::uint8_t>(scene % 4 == 0 ? random() : 60 + random() % 40);
      SetSprite(entry, y, static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                static_cast<std::uint8_t>(random()));
    }
    const std::uint8_t control = static_cast<std::uint8_t>(random() & (kControlTallSprites | kControlSpriteTable));
    const std::uint8_t mask = static_cast<std::uint8_t>(random() & 0x1E);
    SetRegisters(control, mask);
    SpriteLimit = scene & 1;
    // Twice: as set up, then with one sprite moved and the sprite height
    // switched, which must not leave anything counted for the first.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) {
        SpriteMemory[(scene % 64) * 4] = static_cast<std::uint8_t>(70 + scene);
        SetRegisters(control ^ kControlTallSprites, mask);
      }
      for (std::uint32_t line = 0; line < kVisibleLines; ++line) {
        const std::uint8_t expected = RenderLine(line);
        ASSERT_EQ(LineFlagsWithoutDrawing(line), expected)
            << "scene " << scene << " pass " << pass << " line " << line << " control " << int{control} << " mask " << int{mask};
      }
    }
  }
}

}  // namespace
