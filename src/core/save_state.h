#pragma once
// Real-time save states: a snapshot of the running console, taken and
// restored by the emulation thread between scanlines, as the bytes of a
// state file (the session reads and writes the files: session/state_files.h).
//
// Layout (little-endian, no padding): "QARNELRTS0"; A, S, X, Y, P;
// PC (2); CpuMemory 0x0000-0x7FFF; PpuMemory; SpriteMemory; the 200-byte
// picture and paging block; the sound unit's block (empty: its voices run
// on); the mapper's block when it has one; then the game's identity:
// "QARNELID" and the image CRC (4 bytes). Files written before the
// identity was added end after the mapper block and still load.
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr char kStateMagic[] = "QARNELRTS0";
constexpr std::size_t kStateMagicSize = 10;
constexpr std::size_t kStateRegistersSize = 7;
constexpr std::size_t kStatePagingBlockSize = 200;
constexpr std::size_t kStateFixedSize =
    kStateMagicSize + kStateRegistersSize + 0x8000 + 0x4000 + 256 + kStatePagingBlockSize;  // 49625
constexpr char kStateGameTag[] = "QARNELID";
constexpr std::size_t kStateGameTagSize = 8;
constexpr std::size_t kStateTrailerSize = kStateGameTagSize + 4;

// The whole state of the running console as file bytes.
std::vector<std::uint8_t> SerializeState();

// Checks the bytes against the current game and, only when all of them are
// valid, makes them the console's state. False (and nothing changed) for
// a wrong magic, a short or long file, a page outside its buffer, a mapper
// block that does not match the mapper or the identity of another game.
bool RestoreState(const std::vector<std::uint8_t>& bytes);

// True when the bytes end with the identity of a game other than the one
// loaded.
bool IsStateOfAnotherGame(const std::vector<std::uint8_t>& bytes);

// The longest state the loaded game can have; a longer file is none of its
// states. A board whose pattern memory is RAM (mapper 251) carries it in
// its block too.
std::size_t LargestStateSize();
