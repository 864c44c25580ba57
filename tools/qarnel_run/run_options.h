#pragma once
#include <optional>
#include <string>
#include <vector>

struct PeekRange {
  unsigned address = 0;
  unsigned length = 1;
};

struct RunOptions {
  std::string file;
  std::optional<unsigned> pc, p, s;
  long long instructionLimit = -1;  // -1: run whole frames
  int frames = 60;
  std::string tracePath;
  std::vector<PeekRange> peeks;
  std::string screenshotPath;
  bool fullHeight = false;
  unsigned palette = 2;
  bool hash = false;
  bool drawEveryFrame = false;  // otherwise frames no --hash or --screenshot looks at are run undrawn
  std::string inputPath;
  bool testStatus = false;
  std::string saveStatePath;  // written after the run
  std::string loadStatePath;  // loaded right after power-on
  std::string barcode;        // 7 or 11 digits fed to the barcode reader at power-on
  std::string wavPath;        // the run's sound, 16-bit mono
  unsigned rate = 44100;      // 44100 or 22050
  unsigned soundEngine = 0;   // 0 "Engine 1 (Slow)", 1 "Engine 2 (Fast)"
  unsigned soundEffect = 1;   // 0 "Blour", 1 "Normal", 2 "Sharp"
  std::optional<unsigned> song;  // NSF: 1-based, default the file's starting song
  unsigned seconds = 10;         // NSF: length rendered
  std::string biosPath;       // disk system BIOS
  std::string saveDir;        // battery and disk saves read at power-on, written at the end
  bool help = false;
};

bool ParseRunOptions(int argc, char** argv, RunOptions& options, std::string& error);
const char* RunUsage();
