// qarnel-run: loads a game headless, powers it on and runs the frame loop
// (unpaced; frames are drawn only where a picture is asked for).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/image_crc.h"
#include "core/console_memory.h"
#include "core/cpu.h"
#include "core/memory_map.h"
#include "core/ppu.h"
#include "input/barcode.h"
#include "input_script.h"
#include "mappers/mapper_registry.h"
#include "run_options.h"
#include "session/disk_bios_file.h"
#include "session/emulation_thread.h"
#include "session/frame_loop.h"
#include "session/game_image.h"
#include "session/game_saves.h"
#include "session/game_session.h"
#include "session/power_on.h"
#include "session/state_files.h"
#include "sound_capture.h"
#include "test_status.h"
#include "video/colour_tables.h"
#include "video/headless_display.h"
#include "video/screenshot.h"

namespace {

constexpr long kLinesPerFrame = 262;
constexpr int kResetDelayFrames = 6;  // about 100 ms

// Instruction stepping for --trace and --instructions.
std::FILE* traceFile = nullptr;
long long instructionLimit = -1;
long long executed = 0;
bool limitReached = false;

int StepInstructions(int budget) {
  do {
    if (instructionLimit >= 0 && executed >= instructionLimit) {
      limitReached = true;
      return budget;
    }
    if (traceFile != nullptr) {
      std::fprintf(traceFile, "%04X A:%02X X:%02X Y:%02X P:%02X SP:%02X\n", Cpu.PC, Cpu.A, Cpu.X, Cpu.Y, Cpu.P, Cpu.S);
    }
    budget += RunCpu(0);
    ++executed;
  } while (budget >= 0 && !BreakRun);
  return budget;
}

void Peek(const PeekRange& range) {
  std::printf("%04X:", range.address);
  for (unsigned i = 0; i < range.length; ++i) std::printf(" %02X", CpuRead(static_cast<std::uint16_t>(range.address + i)));
  std::printf("\n");
}

std::uint32_t FrameHash() {
  std::vector<std::uint8_t> colours(256 * 240);
  for (std::size_t y = 0; y < 240; ++y) {
    for (std::size_t x = 0; x < 256; ++x) {
      colours[y * 256 + x] =
          static_cast<std::uint8_t>(PixelColourNumber(FrameBuffer[y * kFrameBufferWidth + kFrameBufferLeftMargin + x]));
    }
  }
  return ComputeImageCrc(colours.data(), colours.size());
}

struct RunOutcome {
  bool testFinished = false;
  std::uint8_t testCode = 0;
};

RunOutcome Run(GameSession& session, const RunOptions& options) {
  RunOutcome outcome;
  EmulationLoop loop;
  if (traceFile != nullptr || instructionLimit >= 0) loop.runCpu = StepInstructions;
  int resetCountdown = -1;
  // Only a picture someone looks at is drawn: the frames that begin in the
  // last two frames' worth of lines (the last picture may start in either,
  // as a loaded state need not start at line 0), when the end is known.
  const bool wantsPicture = options.hash || !options.screenshotPath.empty();
  const bool endKnown = instructionLimit < 0 && !options.testStatus;
  const long drawFromLine = options.drawEveryFrame || (wantsPicture && !endKnown)
                                ? 0
                                : wantsPicture ? (options.frames - 2) * kLinesPerFrame : options.frames * kLinesPerFrame;
  long linesRun = 0;
  for (long frame = 0; instructionLimit >= 0 || frame < options.frames; ++frame) {
    for (long line = 0; line < kLinesPerFrame; ++line, ++linesRun) {
      if (Scanline == 0) DrawThisFrame = linesRun >= drawFromLine ? 1 : kFrameUndrawn;
      if (!RunEmulationLine(session, loop) || limitReached) return outcome;
    }
    CaptureSoundFrame();
    if (!options.testStatus) continue;
    const TestStatus status = ReadTestStatus();
    if (status.finished) {
      outcome.testFinished = true;
      outcome.testCode = status.code;
      return outcome;
    }
    if (!status.wantsReset) {
      resetCountdown = -1;
    } else if (resetCountdown < 0) {
      resetCountdown = kResetDelayFrames;
    } else if (resetCountdown > 0 && --resetCountdown == 0) {
      PowerOn(session);  // the reset press; 0x6000-0x7FFF survives it
    }
  }
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  RunOptions options;
  std::string error;
  if (!ParseRunOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "qarnel-run: %s\n%s", error.c_str(), RunUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(RunUsage(), stdout);
    return 0;
  }
  std::vector<InputEvent> events;
  if (!options.inputPath.empty() && !LoadInputScript(options.inputPath, events, error)) {
    std::fprintf(stderr, "qarnel-run: %s\n", error.c_str());
    return 2;
  }

  if (!options.biosPath.empty()) {
    const FileStatus bios = LoadDiskBios(options.biosPath);
    if (bios.state != FileState::kRead) {
      std::fprintf(stderr, "qarnel-run: cannot read disk BIOS %s (%s)\n", options.biosPath.c_str(),
                   bios.Unreadable() ? bios.reason.c_str() : "missing");
      return 1;
    }
  }
  if (IsNsfFile(options.file)) return RunNsf(options);
  GameSession session;
  session.SaveDir = options.saveDir;
  session.UsesSaveFiles = !options.saveDir.empty();
  session.SavesWhilePlaying = session.UsesSaveFiles;  // a killed run keeps all but the last 30 s of play
  if (!LoadGame(session, options.file)) {
    std::fprintf(stderr, "qarnel-run: %s\n", LastLoadError().c_str());
    return 1;
  }
  const MapperEntry* mapper = FindMapper(Cart.MapperNumber);
  if (mapper != nullptr && mapper->setup == nullptr) {
    std::fprintf(stderr, "qarnel-run: warning: mapper %u is not built yet; running with the default layout\n",
                 Cart.MapperNumber);
  }
  session.PaletteNumber = options.palette;
  HeadlessDisplay display(options.palette);
  SetDisplayOutput(&display);
  FullHeight = options.fullHeight ? 1 : 0;  // lines 0-7 and 232-239 drawn, not blanked
  SetFrameSkip(1, 1);
  SetInputEnabled(false, false);
  if (!options.inputPath.empty()) PlayInputScript(std::move(events));

  // Sound starts with the game, before power-on reads a battery save into
  // the sound chip's RAM.
  if (!StartSoundCapture(options)) {
    FreeGame(session);
    return 1;
  }
  PowerOn(session);
  // What power-on had to say (a save file that could not be read).
  if (!display.message().empty()) std::fprintf(stderr, "qarnel-run: %s\n", display.message().c_str());
  if (options.pc) Cpu.PC = static_cast<std::uint16_t>(*options.pc);
  if (options.p) Cpu.P = static_cast<std::uint8_t>(*options.p);
  if (options.s) Cpu.S = static_cast<std::uint8_t>(*options.s);
  if (!options.loadStatePath.empty()) {
    std::string reason;
    const StateFileLoad loaded = LoadState(options.loadStatePath, &reason);
    if (loaded != StateFileLoad::kLoaded) {
      if (loaded == StateFileLoad::kAbsent) reason = "missing";
      if (loaded == StateFileLoad::kOtherGame) reason = "saved by another game";
      if (loaded == StateFileLoad::kUnusable) reason = "damaged, or made for another mapper or image size";
      std::fprintf(stderr, "qarnel-run: cannot load save state %s (%s)\n", options.loadStatePath.c_str(), reason.c_str());
      FreeGame(session);
      return 1;
    }
  }
  if (!options.barcode.empty()) {
    const std::string error = EnterBarcode(options.barcode, options.barcode.size() == 11);
    if (!error.empty()) {
      std::fprintf(stderr, "qarnel-run: --barcode %s: %s\n", options.barcode.c_str(), error.c_str());
      FreeGame(session);
      return 2;
    }
  }

  instructionLimit = options.instructionLimit;
  if (!options.tracePath.empty()) {
    traceFile = std::fopen(options.tracePath.c_str(), "w");
    if (traceFile == nullptr) {
      std::fprintf(stderr, "qarnel-run: cannot write trace file %s\n", options.tracePath.c_str());
      FreeGame(session);
      return 1;
    }
  }
  const RunOutcome outcome = Run(session, options);
  if (traceFile != nullptr) std::fclose(traceFile);

  int exitCode = 0;
  if (!options.saveStatePath.empty()) {
    if (const FileResult saved = SaveState(options.saveStatePath); !saved) {
      std::fprintf(stderr, "qarnel-run: cannot write save state %s: %s\n", options.saveStatePath.c_str(), saved.reason.c_str());
      exitCode = 1;
    }
  }
  if (!options.screenshotPath.empty()) {
    const std::uint32_t height = options.fullHeight ? kScreenshotFullHeight : kScreenshotShortHeight;
    if (const FileResult saved = SaveScreen(options.screenshotPath, kScreenshotWidth, height, options.palette); !saved) {
      std::fprintf(stderr, "qarnel-run: cannot write screenshot %s: %s\n", options.screenshotPath.c_str(), saved.reason.c_str());
      exitCode = 1;
    }
  }
  if (!options.saveDir.empty()) {
    if (const FileResult saved = WriteGameSaves(session); !saved) {
      std::fprintf(stderr, "qarnel-run: cannot write the game's save in %s: %s\n", options.saveDir.c_str(), saved.reason.c_str());
      exitCode = 1;
    }
  }
  if (!FinishSoundCapture(options)) exitCode = 1;
  if (options.hash) std::printf("%08x\n", FrameHash());
  for (const PeekRange& range : options.peeks) Peek(range);
  if (options.testStatus) {
    if (outcome.testFinished) {
      std::printf("%s", ReadTestReport().c_str());
      exitCode = outcome.testCode;
    } else {
      std::fprintf(stderr, "qarnel-run: the test did not report a result within %d frames\n", options.frames);
      exitCode = 124;
    }
  }
  SetDisplayOutput(nullptr);
  FreeGame(session);
  return exitCode;
}
