#include "config/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/safe_write.h"
#include "config/config_keys.h"
#include "core/io_ports.h"
#include "input/input_bindings.h"
#include "library/rom_directories.h"
#include "mappers/disk_bios.h"
#include "support/ines_image.h"
#include "support/unreadable_file.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ConfigFileTest : public testing::Test {
 protected:
  void SetUp() override { paths_ = ProgramPathsIn(dir_.path().string() + "/", "qarnel"); }
  void TearDown() override { DiskBios.clear(); }

  void WriteIni(const std::string& text) const { dir_.Write("qarnel.ini", Bytes(text.begin(), text.end())); }

  ProgramConfig Load() const {
    ProgramConfig config;
    LoadConfig(config, paths_);
    return config;
  }

  TempDir dir_;
  ProgramPaths paths_;
};

TEST_F(ConfigFileTest, FirstRunWritesEveryKeyAtItsDefaultInOrder) {
  const ProgramConfig config = Load();  // no INI file yet
  EXPECT_EQ(config, DefaultConfig(paths_.Directory));
  ASSERT_TRUE(SaveConfig(config, paths_));

  std::string golden = ReadText((std::filesystem::path(__FILE__).parent_path() / "data/first_run.ini").string());
  ASSERT_FALSE(golden.empty());
  for (std::size_t at; (at = golden.find("@PROGRAM_DIR@")) != std::string::npos;) {
    golden.replace(at, 13, paths_.Directory);
  }
  EXPECT_EQ(ReadText(paths_.IniFile), golden);
  EXPECT_FALSE(std::filesystem::exists(paths_.IniFile + ".tmp"));
}

TEST_F(ConfigFileTest, EveryFieldSurvivesASaveAndALoad) {
  ProgramConfig config = DefaultConfig(paths_.Directory);
  // Give every key a value of its own: the k-th key of the file gets k (or
  // its text), so a key read into the wrong field shows.
  int k = 0;
  for (const ConfigKey& key : ConfigKeys(config, paths_.Directory)) {
    ++k;
    if (auto* text = std::get_if<std::string*>(&key.field)) **text = "/dir " + std::to_string(k) + "/";
    if (auto* number = std::get_if<std::int32_t*>(&key.field)) **number = -k * 1000;
    if (auto* byte = std::get_if<std::uint8_t*>(&key.field)) **byte = static_cast<std::uint8_t>(k);
    if (auto* flag = std::get_if<bool*>(&key.field)) **flag = k % 2 == 1;
  }
  config.FileList.FontColor = -2147483640;
  config.UserPalettes[0].fill(0x11);
  config.UserPalettes[1][191] = 0x22;
  ASSERT_TRUE(SaveConfig(config, paths_));
  EXPECT_EQ(Load(), config);
  EXPECT_NE(ReadText(paths_.IniFile).find("\nFont_Color=-2147483640\n"), std::string::npos);
}

TEST_F(ConfigFileTest, ValuesAreReadAsTheyStand) {
  WriteIni(
      "[emulation setting]\n"
      "  Nes Fullscreen Color Mode = 15\n"
      "Nes Sound Frequency=48000\n"
      "Nes Window Size=abc\n"  // not a number: default 1
      "Palette Number=7x\n"    // not a whole number: default 2
      "Nes Cheat Enable=+0\n"
      "Preview=2\n"                  // any non-zero number is on
      "Nes Sound Frequency=22050\n"  // the first occurrence counts
      "; Palette Number=9\n"
      "[KeyBoard1]\nA=300\nB=-1\nAutoASpeed=4294967296\n"  // out of 32 bits: default
      "[Direction]\nRomDir=/a/roms/%/b/roms/\nPicDir=\n"
      "[FileList]\nFont_Name= Noto Sans \nFont_Color=2147483656\n");
  const ProgramConfig config = Load();
  const EmulatorSettingsBlock& settings = config.EmulatorSettings;
  EXPECT_EQ(settings[kFullscreenColorMode], 15);
  EXPECT_EQ(settings[kSoundFrequency], 48000);
  EXPECT_EQ(settings[kWindowSize], 1);
  EXPECT_EQ(settings[kPaletteNumber], 2);
  EXPECT_EQ(settings[kCheatEnable], 0);
  EXPECT_TRUE(config.Preview);
  EXPECT_EQ(config.KeyBoard[0].Keys[0], 44);  // low 8 bits of 300
  EXPECT_EQ(config.KeyBoard[0].Keys[1], 255);
  EXPECT_EQ(config.KeyBoard[0].AutoASpeed, 1);
  EXPECT_EQ(SplitRomDirectories(config.RomDir), (std::vector<std::string>{"/a/roms/", "/b/roms/"}));
  EXPECT_EQ(config.PicDir, "");
  EXPECT_EQ(config.SaveDir, paths_.Directory);
  EXPECT_EQ(config.FileList.FontName, "Noto Sans");
  EXPECT_EQ(config.FileList.FontColor, -2147483640);  // the unsigned spelling is out of range

  // Kept without a range check, and written back unchanged.
  ASSERT_TRUE(SaveConfig(config, paths_));
  const std::string saved = ReadText(paths_.IniFile);
  EXPECT_NE(saved.find("\nNes Fullscreen Color Mode=15\n"), std::string::npos);
  EXPECT_NE(saved.find("\nNes Sound Frequency=48000\n"), std::string::npos);
  EXPECT_NE(saved.find("[KeyBoard1]\nA=44\n"), std::string::npos);
  EXPECT_NE(saved.find("\nPicDir=\n"), std::string::npos);
}

TEST_F(ConfigFileTest, AMissingBindingTakesItsDefaultAndAnExplicitZeroStaysUnbound) {
  // An older file: pad 1's A unbound on purpose, Up and the Pause key never written.
  WriteIni(
      "[KeyBoard1]\nA=0\nB=90\nDown=0\n"
      "[KeyBoardEx]\nFunction0=0\nFunction2=116\n"
      "[JoyStick1]\nStart=0\n");
  const ProgramConfig config = Load();
  const KeyboardPad& pad = config.KeyBoard[0];
  EXPECT_EQ(pad.Keys[kButtonA], 0);
  EXPECT_EQ(pad.Keys[kButtonDown], 0);
  EXPECT_EQ(pad.Keys[kButtonUp], 0x26);  // missing: the default
  EXPECT_EQ(pad.Keys[kButtonStart], 0x0D);
  EXPECT_EQ(config.KeyBoardFunctions[kFunctionSave], 0);
  EXPECT_EQ(config.KeyBoardFunctions[kFunctionReset], 116);
  EXPECT_EQ(config.KeyBoardFunctions[kFunctionLoad], 0x76);  // F7
  EXPECT_EQ(config.KeyBoardPause, 'P');
  EXPECT_EQ(config.JoyStick[0].Codes[kButtonStart], 0);
  EXPECT_EQ(config.JoyStick[0].Codes[kButtonA], 14);

  // Written back, the explicit zeros stay zeros.
  ASSERT_TRUE(SaveConfig(config, paths_));
  const std::string saved = ReadText(paths_.IniFile);
  EXPECT_NE(saved.find("[KeyBoard1]\nA=0\nB=90\n"), std::string::npos);
  EXPECT_NE(saved.find("\nPause=80\n"), std::string::npos);
  EXPECT_EQ(Load(), config);
}

TEST_F(ConfigFileTest, RomDirectoriesSplitAtEachPercentSign) {
  EXPECT_TRUE(SplitRomDirectories("").empty());
  EXPECT_EQ(SplitRomDirectories("/a/"), std::vector<std::string>{"/a/"});
  EXPECT_EQ(SplitRomDirectories("/a/%%/c/"), (std::vector<std::string>{"/a/", "", "/c/"}));
  EXPECT_EQ(JoinRomDirectories({"/a/", "/b/"}), "/a/%/b/");
  EXPECT_EQ(JoinRomDirectories({}), "");
}

TEST_F(ConfigFileTest, UserPalettesReadWholeEntriesAndAreRewrittenAtExit) {
  ProgramConfig config;
  config.UserPalettes[0].fill(0xEE);  // the built-in colours
  config.UserPalettes[1].fill(0xDD);
  dir_.Write("user0.pal", Bytes(100, 0x01));  // 33 whole entries and one stray byte
  LoadConfig(config, paths_);
  EXPECT_EQ(std::count(config.UserPalettes[0].begin(), config.UserPalettes[0].end(), 0x01), 99);
  EXPECT_EQ(config.UserPalettes[0][99], 0xEE);
  EXPECT_EQ(std::count(config.UserPalettes[1].begin(), config.UserPalettes[1].end(), 0xDD), 192);  // no file

  ASSERT_TRUE(SaveConfig(config, paths_));
  EXPECT_EQ(ReadWholeFile(paths_.UserPaletteFiles[0]),
            Bytes(config.UserPalettes[0].begin(), config.UserPalettes[0].end()));
  EXPECT_EQ(ReadWholeFile(paths_.UserPaletteFiles[1])->size(), 192u);
}

TEST_F(ConfigFileTest, TheDiskBiosIsReadAtStartAndReleasedAtExit) {
  Load();
  EXPECT_TRUE(DiskBios.empty());
  dir_.Write("disksys.rom", Bytes(8192, 0x4C));
  const ProgramConfig config = Load();
  ASSERT_EQ(DiskBios.size(), 8192u);
  EXPECT_EQ(DiskBios[8191], 0x4C);
  SaveConfig(config, paths_);
  EXPECT_TRUE(DiskBios.empty());
}

int DiskFull(int) {
  errno = ENOSPC;
  return -1;
}

TEST_F(ConfigFileTest, AFailedSaveLeavesTheOldFileWholeAndSaysWhy) {
  WriteIni("[Emulation Setting]\nPalette Number=5\n");
  const ProgramConfig config = Load();
  SafeWriteSystem.fsync = DiskFull;
  const FileResult saved = SaveConfig(config, paths_);
  SafeWriteSystem = RealSafeWriteCalls();
  EXPECT_FALSE(saved.ok);
  EXPECT_NE(saved.reason.find(paths_.IniFile + ": No space left on device"), std::string::npos) << saved.reason;
  EXPECT_EQ(ReadText(paths_.IniFile), "[Emulation Setting]\nPalette Number=5\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);  // no temporary left
}

// An INI that is there but cannot be read is not the same as none: its
// settings are not replaced by the defaults at exit.
TEST_F(ConfigFileTest, AnUnreadableIniIsSaidAndNeverWrittenOver) {
  const Bytes ini = {'[', 'K', ']', '\n'};
  for (UnreadableKind kind : {UnreadableKind::kFifo, UnreadableKind::kNoPermission}) {
    SCOPED_TRACE(UnreadableKindName(kind));
    MakeUnreadableFile(paths_.IniFile, kind, ini);
    RunUnprivileged(dir_.path().string(), [&] {
      ProgramConfig config;
      const std::vector<std::string> problems = LoadConfig(config, paths_);
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0].rfind(paths_.IniFile + ": ", 0), 0u) << problems[0];
      EXPECT_EQ(config, DefaultConfig(paths_.Directory));
      EXPECT_FALSE(SaveConfig(config, paths_).ok);
    });
    EXPECT_TRUE(StillAsMade(paths_.IniFile, kind, ini));
  }
}

}  // namespace
