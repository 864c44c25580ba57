#pragma once
// The lock list: up to 20 address/value pairs written into the game's RAM
// once per frame while cheats are on.
#include <cstdint>
#include <vector>

#include "input/cheat_state.h"

// When a game has been loaded for play: a new search and an empty list.
void ResetCheatList();

// Replaces the value of a listed address, or appends the pair while the
// list has room. False when the list is full and the address not in it.
bool AddCheatLock(std::uint16_t address, std::uint8_t value);

// Removes the first entry with this address; false when there is none.
bool DeleteCheatLock(std::uint16_t address);

std::vector<CheatRow> CheatLocks();

// Writes every locked value to its address when that address is RAM: the
// 2 KB at 0x0000-0x1FFF (mirrored), the cartridge RAM at 0x6000-0x7FFF,
// and for disk games 0x8000-0xDFFF too. Locks on registers or ROM stay in
// the list and do nothing. Called at line 240 while cheats are on.
void ApplyCheatLocks();

// On or off; the play window sets it from the configuration at start.
void SetCheatsEnabled(bool on);
bool CheatsEnabled();
// The cheat switch hotkey: flips the setting and shows "Cheat On" or "Cheat Off".
void ToggleCheats();
