// qarnel-soak: every mapper's exerciser game (tests/support/mapper_exerciser.h)
// for many frames with random pad input, taking a save state every few
// hundred frames and loading it back half-way to the next one. Reports
// speed, state round trips and resident memory per mapper; fails on a
// refused or changed state, a game that does not load, or memory that
// keeps growing.
//   qarnel-soak [--frames N] [--state-every N] [--mapper N]... [--shard K/N] [--seed N]
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/save_state.h"
#include "mappers/mapper_registry.h"
#include "session/game_image.h"
#include "session/power_on.h"
#include "support/headless_frames.h"
#include "support/mapper_exerciser.h"
#include "base/safe_write.h"

namespace {

struct SoakOptions {
  long frames = 100000;
  long stateEvery = 500;
  std::vector<std::uint32_t> mappers;  // empty: every supported one
  unsigned seed = 1;
  int shard = 0, shards = 1;  // rows i with i % shards == shard
};

constexpr long kWarmUpFrames = 1000;
constexpr long kAllowedGrowthKb = 1024;

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

bool ParseOptions(int argc, char** argv, SoakOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    const long value = std::strtol(argv[++i], nullptr, 0);
    if (option == "--frames") {
      options.frames = value;
    } else if (option == "--state-every") {
      options.stateEvery = value;
    } else if (option == "--mapper") {
      options.mappers.push_back(static_cast<std::uint32_t>(value));
    } else if (option == "--shard") {
      // K/N
      const char* slash = std::strchr(argv[i], '/');
      if (slash == nullptr) return false;
      options.shard = static_cast<int>(value);
      options.shards = std::atoi(slash + 1);
      if (options.shards < 1 || options.shard < 0 || options.shard >= options.shards) return false;
    } else if (option == "--seed") {
      options.seed = static_cast<unsigned>(value);
    } else {
      return false;
    }
  }
  return options.frames > 0 && options.stateEvery > 1;
}

struct SoakResult {
  bool ok = true;
  long roundTrips = 0;
  double framesPerSecond = 0;
  long residentAfterWarmUp = 0;
  long residentAtEnd = 0;
};

SoakResult Soak(std::uint32_t mapper, const std::string& path, const SoakOptions& options, std::mt19937& random) {
  SoakResult result;
  GameSession session;
  session.UsesSaveFiles = false;
  if (!LoadGame(session, path)) {
    std::fprintf(stderr, "mapper %u: %s\n", mapper, LastLoadError().c_str());
    result.ok = false;
    return result;
  }
  PowerOn(session);
  EmulationLoop loop;
  std::vector<std::uint8_t> saved;
  std::array<std::uint8_t, 4> pads{};
  const auto start = std::chrono::steady_clock::now();
  for (long frame = 1; frame <= options.frames && result.ok; ++frame) {
    if (frame % 8 == 0) {  // a player holds buttons for a while
      for (std::uint8_t& pad : pads) pad = static_cast<std::uint8_t>(random());
    }
    if (!RunHeadlessFrame(session, loop, pads)) break;
    if (frame % options.stateEvery == 0) {
      saved = SerializeState();
    } else if (frame % options.stateEvery == options.stateEvery / 2 && !saved.empty()) {
      if (!RestoreState(saved) || SerializeState() != saved) {
        std::fprintf(stderr, "mapper %u: frame %ld: the state saved %ld frames earlier did not load back\n", mapper,
                     frame, options.stateEvery / 2);
        result.ok = false;
      }
      ++result.roundTrips;
    }
    if (frame == std::min(kWarmUpFrames, options.frames)) result.residentAfterWarmUp = ResidentKb();
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  result.framesPerSecond = static_cast<double>(options.frames) / elapsed.count();
  result.residentAtEnd = ResidentKb();
  FreeGame(session);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  SoakOptions options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: qarnel-soak [--frames N] [--state-every N (>1)] [--mapper N]... [--shard K/N] [--seed N]\n");
    return 2;
  }
  if (options.mappers.empty()) {
    int count = 0;
    const MapperEntry* entries = MapperEntries(&count);
    for (int i = options.shard; i < count; i += options.shards) options.mappers.push_back(entries[i].number);
  }
  PrepareHeadlessRun();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qarnel-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::mt19937 random(options.seed);

  int failures = 0;
  long firstResident = 0;
  std::printf("%-6s %10s %10s %8s %12s %12s\n", "mapper", "frames", "frames/s", "states", "RSS kB warm", "RSS kB end");
  for (std::uint32_t mapper : options.mappers) {
    if (FindMapper(mapper) == nullptr) {
      std::fprintf(stderr, "mapper %u is not supported\n", mapper);
      ++failures;
      continue;
    }
    const std::string path = (dir / ExerciserGameName(mapper)).string();
    if (!WriteFileSafely(path, MakeExerciserGame(mapper))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    const SoakResult result = Soak(mapper, path, options, random);
    std::filesystem::remove(path);
    const long growth = result.residentAtEnd - result.residentAfterWarmUp;
    std::printf("%-6u %10ld %10.0f %8ld %12ld %12ld\n", mapper, options.frames, result.framesPerSecond,
                result.roundTrips, result.residentAfterWarmUp, result.residentAtEnd);
    if (options.frames > kWarmUpFrames && growth > kAllowedGrowthKb) {
      std::fprintf(stderr, "mapper %u: resident memory grew by %ld kB after warm-up\n", mapper, growth);
      ++failures;
    }
    if (!result.ok) ++failures;
    if (firstResident == 0) firstResident = result.residentAtEnd;
  }
  std::filesystem::remove_all(dir);
  const long lastResident = ResidentKb();
  std::printf("resident memory after the first game %ld kB, after the last %ld kB\n", firstResident, lastResident);
  if (lastResident - firstResident > kAllowedGrowthKb) {
    std::fprintf(stderr, "resident memory grew by %ld kB across the games\n", lastResident - firstResident);
    ++failures;
  }
  std::printf("%s\n", failures == 0 ? "soak passed" : "soak FAILED");
  return failures == 0 ? 0 : 1;
}
