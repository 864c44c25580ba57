#include "session/frame_loop.h"

#include <chrono>
#include <thread>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/cpu.h"
#include "core/io_ports.h"
#include "core/mapper_hooks.h"
#include "core/ppu.h"
#include "session/session_control.h"

std::uint32_t DrawThisFrame = 1;
std::uint32_t FrameSkipSetting = 0;
std::uint32_t MaxFrameSkip = 1;
std::uint32_t PendingCommand = 0;
std::uint32_t NoInputPoll() { return 0; }
std::uint32_t (*InputPoll)() = NoInputPoll;
bool FrameReady = false;
bool KeyboardInputEnabled = false;
bool JoystickInputEnabled = false;

namespace {

std::uint32_t skipCounter = 0;
std::uint32_t mode3FrameCounter = 0;
std::uint64_t pacingClock = 0;  // microseconds

std::uint64_t SteadyMicroseconds() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// Sleeps most of the wait and spins the last millisecond, so frames are
// on time without burning a core.
void WaitUntilMicroseconds(std::uint64_t due) {
  for (;;) {
    const std::uint64_t now = SteadyMicroseconds();
    if (now >= due) return;
    if (due - now > 1000) {
      std::this_thread::sleep_for(std::chrono::microseconds(due - now - 1000));
    } else {
      std::this_thread::yield();
    }
  }
}

std::uint8_t& Status() { return CpuMemory[kPpuStatus]; }
bool NmiEnabled() { return (CpuMemory[kPpuControl] & kControlNmi) != 0; }

// VBlank flag and NMI by the game's VBlank timing mode; returns the
// request for this line (kStepNmi or the request passed in).
std::uint32_t VblankAndNmi(std::uint32_t line, std::uint32_t request) {
  const std::uint32_t mode = Cart.VBlankMode;
  bool raiseFlag = false;
  if (mode == 0 || mode == 1) {
    raiseFlag = line == 240;
  } else if (mode == 2) {
    raiseFlag = line == 243;
  } else if (mode == 3) {
    raiseFlag = line == (mode3FrameCounter <= 2 ? 240u : 243u);
  }
  if (raiseFlag) {
    Status() |= kStatusVblank;
    if (mode == 0) VblankState = 1;
  }
  if (line == 241) {
    if (NmiEnabled()) request = kStepNmi;
    if (mode == 0) {
      Status() &= static_cast<std::uint8_t>(~kStatusVblank);
      VblankState = 2;
    }
  }
  if (mode == 0 && line == 243) VblankState = 2;
  if (mode == 3 && line == 245) mode3FrameCounter = (mode3FrameCounter + 1) % 6;
  return request;
}

}  // namespace

PacingClock SystemPacingClock() { return {SteadyMicroseconds, WaitUntilMicroseconds}; }
PacingClock UnpacedClock() {
  return {SteadyMicroseconds, [](std::uint64_t) {}};
}
PacingClock FramePacingClock = UnpacedClock();

void SetFrameSkip(std::uint32_t setting, std::uint32_t maximum) {
  DrawThisFrame = 1;
  skipCounter = 0;
  FrameSkipSetting = setting;
  MaxFrameSkip = maximum;
}

void SetInputEnabled(bool keyboard, bool joystick) {
  KeyboardInputEnabled = keyboard;
  JoystickInputEnabled = joystick;
}

void ResetFrameLoop() {
  DrawThisFrame = 1;
  skipCounter = 0;
  mode3FrameCounter = 0;
  FrameReady = false;
}

namespace {

// Moves the pacing clock on by one period, or to now when it is so far
// behind that catching up is given up.
void AdvancePacingClock() {
  const std::uint64_t now = FramePacingClock.now();
  const std::uint64_t limit = std::uint64_t{kFramePeriodUs} * (MaxFrameSkip != 0 ? MaxFrameSkip : 1);
  if (now - pacingClock >= limit) {
    pacingClock = now;  // too far behind: give up catching up
  } else {
    pacingClock += kFramePeriodUs;
  }
}

}  // namespace

void PaceFrame() {
  if (FrameSkipSetting != 0) {
    if (skipCounter == 0) {
      DrawThisFrame = 1;
      skipCounter = FrameSkipSetting - 1;
    } else {
      DrawThisFrame = 0;
      --skipCounter;
    }
    // Skipping only saves drawing: game time still runs one frame per period.
    if (FramePacingClock.now() - pacingClock < kFramePeriodUs) FramePacingClock.waitUntil(pacingClock + kFramePeriodUs);
    AdvancePacingClock();
    return;
  }
  const std::uint64_t elapsed = FramePacingClock.now() - pacingClock;
  if (elapsed < kFramePeriodUs) {
    FramePacingClock.waitUntil(pacingClock + kFramePeriodUs);
    DrawThisFrame = 1;
  } else if (FramePacingClock.now() - pacingClock >= kFramePeriodUs) {
    DrawThisFrame = 0;  // late: skip drawing the next frame to catch up
  }
  AdvancePacingClock();
}

std::uint32_t StepScanline() {
  FrameReady = false;
  std::uint32_t request = 0;
  std::uint32_t poll = 0;
  std::uint32_t local = 0;
  const std::uint32_t line = Scanline;

  if (line == 0) StartFrame();
  if (line < kVisibleLines) {
    if (MapperVisibleLineHook != nullptr && MapperVisibleLineHook()) request = kStepIrq;
    if (DrawThisFrame == 0) {
      if (SpriteZeroOnLine(line)) Status() |= kStatusSpriteZeroHit;
    } else {
      StartLine();
      const bool undrawn = DrawThisFrame == kFrameUndrawn && MapperPpuAddressHook == nullptr;
      const std::uint8_t flags = undrawn ? LineFlagsWithoutDrawing(line) : RenderLine(line);
      if (flags & 0x7F) Status() |= kStatusSpriteZeroHit;
      if (flags & kLineOverflow) {
        Status() |= kStatusOverflow;
      } else {
        Status() &= static_cast<std::uint8_t>(~kStatusOverflow);
      }
      EndLine();
    }
  }
  EndLineSpriteFetch(line);
  if (line == 240) {
    poll = InputPoll();
    if (MapperFrameHook != nullptr) MapperFrameHook();
    CpuMemory[0x4016] &= static_cast<std::uint8_t>(~0x02);
    if (DrawThisFrame == 1) FrameReady = true;
    PaceFrame();
    if (SessionEvent.TryTake()) {
      const std::uint32_t command = SessionCommand.load();
      if (command == kSessionStop) return kStepStop;
      if (command == kSessionPause) {
        local = kStepCommand;
        PendingCommand = 4;
      }
    }
  }
  request = VblankAndNmi(line, request);
  if (line == 233 && FrameIrqEnabled && Cart.MapperNumber != 20 && Cart.ImageCrc != 0x322C9B09) {
    if (Cart.ImageCrc == 0x88053D25) Cpu.P = 0;
    request = kStepIrq;
  }
  Scanline = line + 1;
  if (Scanline == kLinesPerFrame) {
    Scanline = 0;
    Status() &= static_cast<std::uint8_t>(~kStatusSpriteZeroHit);
  }
  if (MapperLineHook != nullptr && MapperLineHook()) request = kStepIrq;
  return request | poll | local;
}
