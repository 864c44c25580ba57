// The line renderer on a game-like frame: a busy background scrolling by
// one pixel per frame, with 64 8x8 sprites spread over the picture or with
// every sprite parked below it (sprite drawing still on).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/cartridge.h"
#include "core/console_memory.h"
#include "core/mapper_hooks.h"
#include "core/ppu.h"
#include "core/ppu_registers.h"
#include "mappers/mapper_framework.h"

namespace {

class BusyFrame {
 public:
  explicit BusyFrame(bool sprites)
      : cpu_(kCartCpuMemorySize), ppu_(kPpuMemorySize), oam_(kSpriteMemorySize), frame_(kFrameBufferSize) {
    CpuMemory = cpu_.data();
    PpuMemory = ppu_.data();
    SpriteMemory = oam_.data();
    FrameBuffer = frame_.data();
    Cart.Mirroring = kMirrorVertical;
    ResetPpuWindows();
    ResetPpu();
    ChrRamWritable = 1;
    std::mt19937 random(1234);
    for (std::uint32_t i = 0; i < 0x3000; ++i) WriteVideoMemory(i, static_cast<std::uint8_t>(random()));
    for (std::uint32_t i = 0; i < 32; ++i) WriteVideoMemory(0x3F00 + i, static_cast<std::uint8_t>(random() & 0x3F));
    for (int i = 0; i < 64; ++i) {
      oam_[i * 4] = static_cast<std::uint8_t>(sprites ? 8 + (i % 28) * 8 : 0xFF);
      oam_[i * 4 + 1] = static_cast<std::uint8_t>(random());
      oam_[i * 4 + 2] = static_cast<std::uint8_t>(random() & 0xE3);
      oam_[i * 4 + 3] = static_cast<std::uint8_t>(random());
    }
    WritePpuRegister(0x2000, 0x08);
    WritePpuRegister(0x2001, 0x1E);
  }
  ~BusyFrame() {
    CpuMemory = PpuMemory = SpriteMemory = FrameBuffer = nullptr;
    MapperPpuAddressHook = nullptr;
  }

  void Draw(std::uint8_t scrollX) {
    ReadPpuRegister(0x2002);
    WritePpuRegister(0x2005, scrollX);
    WritePpuRegister(0x2005, 0);
    StartFrame();
    for (std::uint32_t line = 0; line < kVisibleLines; ++line) {
      StartLine();
      benchmark::DoNotOptimize(RenderLine(line));
      EndLine();
    }
    benchmark::ClobberMemory();
  }

 private:
  std::vector<std::uint8_t> cpu_, ppu_, oam_, frame_;
};

std::uint32_t hookCalls = 0;
void CountingHook(std::uint16_t) { ++hookCalls; }

void BM_RenderFrame(benchmark::State& state) {
  BusyFrame frame(state.range(1) != 0);
  if (state.range(0)) MapperPpuAddressHook = CountingHook;
  std::uint8_t scrollX = 0;
  for (auto _ : state) frame.Draw(scrollX++);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->ArgNames({"hook", "sprites"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
