#pragma once
// Which sprites lie on each visible line, kept from one line to the next
// while sprite memory and the sprite height stay the same, so a line looks
// at its own few sprites instead of testing all 64 entries.
#include <cstdint>

struct SpriteLineList {
  std::uint8_t count;        // sprites whose rows cross the line
  std::uint8_t entries[64];  // their entry numbers, lowest (frontmost) first
};

// The sprites on visible line `line` (0-239) with sprites `height` (8 or 16)
// rows tall. The lists are rebuilt when SpriteMemory or the height changed.
const SpriteLineList& SpritesOnLine(std::uint32_t line, std::uint32_t height);
