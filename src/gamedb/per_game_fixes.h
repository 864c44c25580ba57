#pragma once
// The per-game adjustments keyed by image CRC or mapper that follow every
// database lookup.

// Recomputes Cart.VBlankMode, sets up the mapper-16 serial memory and
// patches the one image known to need it.
void ApplyPerGameFixes();
