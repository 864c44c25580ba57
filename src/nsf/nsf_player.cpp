#include "nsf/nsf_player.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "core/console_memory.h"
#include "core/cpu.h"
#include "core/io_ports.h"
#include "core/mapper_hooks.h"
#include "core/memory_map.h"
#include "core/page_tables.h"
#include "core/sound_registers.h"
#include "core/sound_unit.h"
#include "nsf/nsf_call.h"
#include "session/game_image.h"
#include "session/sound_stream.h"
#include "session/sound_stream_buffer.h"

namespace {

constexpr std::size_t kMemorySize = 0x10000;

struct NsfPlayer {
  std::mutex lock;  // the CPU, its memory and the sound unit's resets
  std::atomic<bool> playing{false};
  std::uint32_t currentSong = 0;  // 0: none
  NsfHeader header;
  std::vector<std::uint8_t> memory;
  std::vector<std::uint8_t> image;
  std::uint8_t* previousCpuMemory = nullptr;  // the console's, given back by StopNsf
  std::size_t previousCpuMemorySize = 0;
  bool loaded = false;
  // A long init routine runs on frame by frame, as a console would play
  // it, until it returns or reaches kInitCycleLimit.
  bool initRunning = false;
  std::uint64_t initCycles = 0;
};

NsfPlayer player;

// Bank numbers beyond the image wrap around it, as on a cartridge.
void CopyBank(std::uint32_t slot, std::uint32_t bank) {
  std::uint8_t* target = player.memory.data() + 0x8000 + slot * kNsfBankSize;
  const std::size_t banks = player.image.size() / kNsfBankSize;
  if (banks == 0) {
    std::memset(target, 0, kNsfBankSize);
    return;
  }
  std::memcpy(target, player.image.data() + (bank % banks) * kNsfBankSize, kNsfBankSize);
}

void LayOutMemory() {
  std::fill(player.memory.begin(), player.memory.end(), 0);
  if (player.header.BankSwitched()) {
    for (std::uint32_t slot = 0; slot < 8; ++slot) CopyBank(slot, player.header.banks[slot]);
    return;
  }
  const std::size_t start = player.header.loadAddress & 0xF000;
  const std::size_t bytes = std::min(player.image.size(), kMemorySize - start);
  std::copy_n(player.image.begin(), bytes, player.memory.begin() + static_cast<std::ptrdiff_t>(start));
}

// $4000-$4FFF: the sound and I/O registers, the routine trap; no sprite
// DMA (there is no picture processor).
void NsfIoWrite(std::uint16_t address, std::uint8_t value) {
  if (NsfTrapWrite(address) || address == 0x4014) return;
  WriteIoRegister(address, value);
}

std::uint8_t NsfIoRead(std::uint16_t address) {
  return address == 0x4015 ? ReadSoundStatus() : ReadIoRegister(address);
}

void InstallMemoryMap() {
  SetDefaultCpuTables();
  ClearMapperHooks();
  CpuReadTable[2] = ReadPage;  // plain memory: the pages are flat
  CpuWriteTable[2] = WriteCpuMemory;
  CpuReadTable[4] = NsfIoRead;
  CpuWriteTable[4] = NsfIoWrite;
  CpuWriteTable[5] = NsfWrite;
  for (int i = 8; i < 16; ++i) CpuWriteTable[i] = NsfWrite;
  for (int page = 0; page < 8; ++page) SetPrgPage(page, kSourceMemory, static_cast<std::uint32_t>(page) * 0x2000);
}

void SetRoutineRegisters(std::uint8_t a, std::uint16_t pc) {
  Cpu = CpuRegisters{};
  Cpu.A = a;
  Cpu.P = 0x22;
  Cpu.S = 0xFF;
  Cpu.PC = pc;
}

// One frame of the init routine's CPU time.
void RunInitFor(std::uint64_t cycles) {
  const bool returned = RunRoutine(cycles);
  player.initCycles += cycles;
  player.initRunning = !returned && player.initCycles < kInitCycleLimit;
}

std::uint64_t FrameCycles(std::uint32_t samples) { return SoundOutputCycle(samples) - SoundOutputCycle(0); }

void ReleasePlayer() {
  CpuMemory = player.previousCpuMemory;
  CpuMemorySize = player.previousCpuMemorySize;
  player.memory = {};
  player.image = {};
  player.currentSong = 0;
  player.loaded = false;
  player.initRunning = false;
}

}  // namespace

bool LoadNsf(const std::string& path) {
  StopNsf();
  LoadImageFile(path);
  if (CurrentGameType != kGameNsf) {
    if (CurrentGameType != kGameNone) SetLoadError(path + " is not an NSF music file");
    return false;
  }
  std::lock_guard<std::mutex> lock(player.lock);
  player.header = ParseNsfHeader(NsfHeaderBytes);
  player.image = BuildNsfRomImage(player.header, CurrentImage.data);
  player.memory.assign(kMemorySize, 0);
  player.previousCpuMemory = CpuMemory;
  player.previousCpuMemorySize = CpuMemorySize;
  CpuMemory = player.memory.data();
  CpuMemorySize = kMemorySize;
  player.currentSong = 0;
  player.loaded = true;
  return true;
}

bool StartNsf(const std::string& path) {
  if (!LoadNsf(path)) return false;
  StartSong(player.header.startingSong);
  StartStreamThread(PlayNsfFrame, NsfPlaying);
  return true;
}

void StopNsf() {
  player.playing = false;
  StopStreamThread();
  std::lock_guard<std::mutex> lock(player.lock);
  if (!player.loaded) return;  // the image held may be a game's
  ReleasePlayer();
  ReleaseImageFile();
}

void StartSong(std::uint32_t song) {
  std::lock_guard<std::mutex> lock(player.lock);
  if (!player.loaded || song == player.currentSong) return;
  player.currentSong = song;
  player.playing = false;
  StopSound();
  FreeSound();
  ResetSound();
  LayOutMemory();
  InstallMemoryMap();
  SetRoutineRegisters(static_cast<std::uint8_t>(song - 1), player.header.initAddress);
  BeginRoutine();
  player.initCycles = 0;
  RunInitFor(FrameCycles(SoundSamplesPerFrame()));
  PlaySound();
  player.playing = true;
}

void ForgetCurrentSong() {
  std::lock_guard<std::mutex> lock(player.lock);
  player.currentSong = 0;
}

std::uint32_t CurrentSong() {
  std::lock_guard<std::mutex> lock(player.lock);
  return player.currentSong;
}

bool NsfPlaying() { return player.playing; }
void SetNsfPlaying(bool playing) { player.playing = playing; }

const NsfHeader& LoadedNsfHeader() { return player.header; }

void NsfWrite(std::uint16_t address, std::uint8_t value) {
  if (address >= 0x5FF8 && address <= 0x5FFF) {
    CopyBank(address - 0x5FF8u, value);
  } else if (address >= 0x9000 && address <= 0x9003) {
    WriteVrc6Register(address - 0x9000, value);
  } else if (address >= 0xA000 && address <= 0xA002) {
    WriteVrc6Register(4 + address - 0xA000, value);
  } else if (address >= 0xB000 && address <= 0xB002) {
    WriteVrc6Register(7 + address - 0xB000, value);
  }
}

// The frame's writes land at their cycles in the frame's CPU time (the
// time a routine takes counts, the time after it is idle).
void PlayNsfFrame(std::int16_t* block) {
  std::lock_guard<std::mutex> lock(player.lock);
  const std::uint32_t samples = SoundSamplesPerFrame();
  if (!player.loaded || !player.playing) {
    std::fill(block, block + samples, 0);
    return;
  }
  SetSoundCycle(SoundOutputCycle(0));
  if (player.initRunning) {
    RunInitFor(FrameCycles(samples));
  } else {
    SetRoutineRegisters(0, player.header.playAddress);
    CallRoutine(kPlayCycleLimit);
  }
  SetSoundCycle(SoundOutputCycle(samples));
  RenderSoundSamples(block, samples);
}
