#include "run_options.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

bool ParseNumber(const std::string& text, int base, unsigned long long max, unsigned long long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  return ec == std::errc() && ptr == end && !text.empty() && value <= max;
}

bool ParseHex(const std::string& text, unsigned max, std::optional<unsigned>& out) {
  unsigned long long value = 0;
  if (!ParseNumber(text, 16, max, value)) return false;
  out = static_cast<unsigned>(value);
  return true;
}

bool ParsePeek(const std::string& text, PeekRange& range) {
  const std::size_t colon = text.find(':');
  unsigned long long value = 0;
  if (!ParseNumber(text.substr(0, colon), 16, 0xFFFF, value)) return false;
  range.address = static_cast<unsigned>(value);
  if (colon == std::string::npos) return true;
  if (!ParseNumber(text.substr(colon + 1), 10, 0x10000, value) || value == 0) return false;
  range.length = static_cast<unsigned>(value);
  return true;
}

// The effect names in the order of their setting values.
bool ParseSoundEffect(const std::string& text, unsigned& effect) {
  static constexpr const char* kNames[] = {"blour", "normal", "sharp"};
  for (unsigned i = 0; i < 3; ++i) {
    if (text == kNames[i]) {
      effect = i;
      return true;
    }
  }
  return false;
}

}  // namespace

const char* RunUsage() {
  return "usage: qarnel-run FILE [options]\n"
         "  --pc HEX --p HEX --s HEX   set CPU registers after power-on\n"
         "  --instructions N           stop after N instructions\n"
         "  --frames N                 run N frames (default 60; ignored with --instructions)\n"
         "  --trace FILE               write 'PPPP A:XX X:XX Y:XX P:XX SP:XX' before each instruction\n"
         "  --peek ADDR[:LEN]          after the run print LEN bytes read at ADDR (hex address)\n"
         "  --screenshot FILE          write the last frame as PNG (256x224; 256x240 with --full-height)\n"
         "  --full-height              draw lines 0-7 and 232-239 too (otherwise black; --hash sees them)\n"
         "  --draw-every-frame         draw every frame; otherwise only the last two frames are drawn, and only\n"
         "                             for --hash or --screenshot (the game runs the same either way)\n"
         "  --palette N                palette for --screenshot and --hash colours (0-9, default 2)\n"
         "  --hash                     print the CRC-32 of the last frame's 256x240 colour numbers\n"
         "  --input FILE               pad input script: 'FRAME[-FRAME] PAD BUTTON[+BUTTON...]' per line;\n"
         "                             buttons a, b, select, start, up, down, left, right (any case)\n"
         "  --bios FILE                disk system BIOS (disksys.rom) for disk images\n"
         "  --save-dir DIR             read .sav/.sad saves from DIR at power-on, write them back at the end\n"
         "  --load-state FILE          load a save state right after power-on\n"
         "  --barcode DIGITS           feed a 7- or 11-digit barcode to the reader at power-on\n"
         "  --save-state FILE          write a save state after the run\n"
         "  --test-status              run until the 0x6000 test protocol reports; print it, exit with its code\n"
         "  --wav FILE                 write the run's sound as a 16-bit mono WAV file\n"
         "  --rate 44100|22050         sample rate of the sound (default 44100)\n"
         "  --sound-engine 1|2         1: band-limited (slow, the default), 2: box-filtered (fast)\n"
         "  --sound-effect E           output filter: blour, normal (the default) or sharp (unfiltered)\n"
         "  --song N --seconds S       NSF files: render song N (default: the file's first) for S seconds (default 10)\n";
}

bool ParseRunOptions(int argc, char** argv, RunOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return true;
    }
    static const std::pair<const char*, bool RunOptions::*> kSwitches[] = {
        {"--full-height", &RunOptions::fullHeight},
        {"--hash", &RunOptions::hash},
        {"--test-status", &RunOptions::testStatus},
        {"--draw-every-frame", &RunOptions::drawEveryFrame},
    };
    const auto isSwitch = [&](const auto& entry) { return arg == entry.first; };
    if (const auto found = std::find_if(std::begin(kSwitches), std::end(kSwitches), isSwitch); found != std::end(kSwitches)) {
      options.*(found->second) = true;
      continue;
    }
    if (arg.rfind("--", 0) != 0) {
      if (!options.file.empty()) {
        error = "more than one file given: " + arg;
        return false;
      }
      options.file = arg;
      continue;
    }
    if (i + 1 >= argc) {
      error = arg + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    unsigned long long number = 0;
    bool ok = true;
    if (arg == "--pc") {
      ok = ParseHex(value, 0xFFFF, options.pc);
    } else if (arg == "--p") {
      ok = ParseHex(value, 0xFF, options.p);
    } else if (arg == "--s") {
      ok = ParseHex(value, 0xFF, options.s);
    } else if (arg == "--instructions") {
      ok = ParseNumber(value, 10, 1ULL << 62, number);
      options.instructionLimit = static_cast<long long>(number);
    } else if (arg == "--frames") {
      ok = ParseNumber(value, 10, 100'000'000, number);
      options.frames = static_cast<int>(number);
    } else if (arg == "--palette") {
      ok = ParseNumber(value, 10, 9, number);
      options.palette = static_cast<unsigned>(number);
    } else if (arg == "--screenshot") {
      options.screenshotPath = value;
    } else if (arg == "--bios") {
      options.biosPath = value;
    } else if (arg == "--save-dir") {
      options.saveDir = value.empty() || value.back() == '/' ? value : value + "/";
    } else if (arg == "--save-state") {
      options.saveStatePath = value;
    } else if (arg == "--load-state") {
      options.loadStatePath = value;
    } else if (arg == "--input") {
      options.inputPath = value;
    } else if (arg == "--barcode") {
      options.barcode = value;
    } else if (arg == "--trace") {
      options.tracePath = value;
    } else if (arg == "--wav") {
      options.wavPath = value;
    } else if (arg == "--rate") {
      ok = ParseNumber(value, 10, 44100, number) && (number == 44100 || number == 22050);
      options.rate = static_cast<unsigned>(number);
    } else if (arg == "--sound-engine") {
      ok = ParseNumber(value, 10, 2, number) && number >= 1;
      options.soundEngine = static_cast<unsigned>(number) - 1;
    } else if (arg == "--sound-effect") {
      ok = ParseSoundEffect(value, options.soundEffect);
    } else if (arg == "--song") {
      ok = ParseNumber(value, 10, 255, number) && number > 0;
      options.song = static_cast<unsigned>(number);
    } else if (arg == "--seconds") {
      ok = ParseNumber(value, 10, 3600, number);
      options.seconds = static_cast<unsigned>(number);
    } else if (arg == "--peek") {
      PeekRange range;
      ok = ParsePeek(value, range);
      options.peeks.push_back(range);
    } else {
      error = "unknown option " + arg;
      return false;
    }
    if (!ok) {
      error = "bad value for " + arg + ": " + value;
      return false;
    }
  }
  if (options.file.empty()) {
    error = "no file given";
    return false;
  }
  return true;
}
