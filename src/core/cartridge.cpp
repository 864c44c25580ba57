/*
 * Defines the shared cartridge state, starting with no game type, an empty image and zeroed board
 * information.
 */
#include "core/cartridge.h"

GameImage CurrentImage;
std::uint32_t CurrentGameType = kGameNone;
CartInfo Cart;
