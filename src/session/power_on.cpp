#include "session/power_on.h"

#include <cstring>

#include "core/console_memory.h"
#include "core/cpu.h"
#include "core/ppu.h"
#include "core/sound_unit.h"
#include "mappers/mapper_framework.h"
#include "session/frame_loop.h"
#include "session/game_saves.h"

void PowerOn(GameSession& session, bool readSaves) {
  std::memset(FrameBuffer, 0, kFrameBufferSize);
  // 0x6000-0x7FFF keeps battery RAM or the trainer.
  std::memset(CpuMemory, 0, 0x6000);
  CpuMemory[0x4015] = 0x40;
  ResetSoundRegisters();
  if (readSaves) ApplyPowerOnSaves(session);
  ResetPpu();  // palette cache, scanline, v, t and the write toggle
  CyclesPerLine = kDefaultCyclesPerLine;
  ResetPpuWindows();
  SetupMapper();
  ResetCpu();
  ResetFrameLoop();
}
