#ifdef QARNEL_HAVE_GUI
#include "ui/windows/settings_window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QTabBar>

#include <QTabWidget>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <limits>

#include "config/config_keys.h"
#include "support/ines_image.h"
#include "support/qt_app.h"
#include "ui/windows/main_window.h"
#include "ui/windows/settings_window_swatches.h"
#include "video/palettes.h"

namespace {

class SettingsWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    saved_ = {Palettes[0], Palettes[1]};
  }
  void TearDown() override {
    Palettes[0] = saved_[0];
    Palettes[1] = saved_[1];
  }
  std::array<Palette, 2> saved_;
};

// Every element at an in-range value that differs from its neighbours' defaults.
EmulatorSettingsBlock SampleSettings() {
  return {1, 7, 3, 1, 0, 2, 8, 0, 1, 3, 1, 4, 5, 2, 1, 1, 4, 0, 9, 2, 1, 0, 1, 1, 22050, 6, 1, 2, 1, 1, 44100, 1, 0, 5};
}

TEST_F(SettingsWindowTest, OkWithoutChangesKeepsEveryValue) {
  const EmulatorSettingsBlock settings = SampleSettings();
  TfmEmuSet window("/tmp/", settings);
  window.accept();
  EXPECT_EQ(window.Settings(), settings);
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lPreMaxSkip"))->text(), QStringLiteral("7"));
  EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("cbPreSprite8"))->isChecked());
  EXPECT_EQ(window.findChild<QButtonGroup*>(QStringLiteral("rgNesFCMode"))->checkedId(), 0);
}

TEST_F(SettingsWindowTest, EveryTabShowsAtTheDefaultSizeAndTheSkipSlidersHaveCaptions) {
  TfmEmuSet window("/tmp/", SampleSettings());
  window.show();
  QCoreApplication::processEvents();
  auto* pages = window.findChild<QTabWidget*>(QStringLiteral("pcSetting"));
  ASSERT_EQ(pages->count(), 6);
  EXPECT_FALSE(pages->usesScrollButtons());
  const QTabBar* tabs = pages->tabBar();
  EXPECT_LE(tabs->tabRect(pages->count() - 1).right(), tabs->width()) << "the last tab lies in sight";
  QStringList captions;
  for (const QLabel* label : window.findChildren<QLabel*>()) captions << label->text();
  EXPECT_EQ(captions.count(QStringLiteral("Max Skip Frames")), 3);  // preview, full screen, window
  EXPECT_EQ(captions.count(QStringLiteral("Skip Frames")), 3);
  window.reject();
}

TEST_F(SettingsWindowTest, OkNormalisesColourModeAndSoundFrequencies) {
  EmulatorSettingsBlock settings = SampleSettings();
  settings[kFullscreenColorMode] = 24;
  settings[kSoundFrequency] = 11025;
  settings[kNsfSoundFrequency] = 0;
  TfmEmuSet window("/tmp/", settings);
  window.reject();  // Cancel reads the controls back too; the opener ignores them
  EmulatorSettingsBlock expected = settings;
  expected[kFullscreenColorMode] = 16;
  expected[kSoundFrequency] = 44100;
  expected[kNsfSoundFrequency] = 44100;
  EXPECT_EQ(window.Settings(), expected);
}

// Settings come from a hand-editable file: the extremes of 32 bits check
// no item (or the nearest one) instead of going out of range.
TEST_F(SettingsWindowTest, ExtremeModesCheckNoItem) {
  EmulatorSettingsBlock settings = SampleSettings();
  settings[kWindowSize] = std::numeric_limits<std::int32_t>::min();
  settings[kFullscreenScreenMode] = std::numeric_limits<std::int32_t>::max();
  TfmEmuSet window("/tmp/", settings);
  EXPECT_EQ(window.findChild<QButtonGroup*>(QStringLiteral("rgNesNWSize"))->checkedId(), -1);
  EXPECT_EQ(window.findChild<QButtonGroup*>(QStringLiteral("rgNesFSMode"))->checkedId(), 1);
}

TEST_F(SettingsWindowTest, ControlsEditTheirElements) {
  TfmEmuSet window("/tmp/", SampleSettings());
  window.findChild<QButtonGroup*>(QStringLiteral("rgNesFSl"))->button(4)->setChecked(true);
  window.findChild<QButtonGroup*>(QStringLiteral("rgNesNSSize"))->button(1)->setChecked(true);
  window.findChild<QCheckBox*>(QStringLiteral("cbNesCheatEnable"))->setChecked(false);
  window.findChild<QSlider*>(QStringLiteral("tbNesNFixSkip"))->setValue(0);
  window.findChild<QSlider*>(QStringLiteral("tbPreMaxSkip"))->setValue(10);
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lPreMaxSkip"))->text(), QStringLiteral("10"));
  window.accept();
  EXPECT_EQ(window.Settings()[kFullscreenScanline], 4);
  EXPECT_EQ(window.Settings()[kWindowSurfaceSize], 2);
  EXPECT_EQ(window.Settings()[kCheatEnable], 0);
  EXPECT_EQ(window.Settings()[kWindowFixFrameSkip], 0);
  EXPECT_EQ(window.Settings()[kPreviewMaxFrameSkip], 10);
}

TEST_F(SettingsWindowTest, PaletteEditorEditsOnlyUserPalettes) {
  TfmEmuSet window("/tmp/", SampleSettings());  // palette 5 selected
  EXPECT_EQ(window.lPalSelect->text(), QStringLiteral("5"));
  EXPECT_FALSE(window.bOpenPalette->isEnabled());
  EXPECT_FALSE(window.tbR->isEnabled());
  EXPECT_TRUE(window.bSavePalette->isEnabled());

  window.tbPalSelect->setValue(1);
  EXPECT_TRUE(window.bOpenPalette->isEnabled());
  window.SelectSwatch(0x21);
  EXPECT_EQ(window.lSelColor->text(), QStringLiteral("Selected Color : 33"));
  EXPECT_EQ(window.tbG->value(), Palettes[1][0x21].green);
  window.tbR->setValue(0x12);
  window.tbB->setValue(0xEE);
  EXPECT_EQ(Palettes[1][0x21].red, 0x12);
  EXPECT_EQ(Palettes[1][0x21].blue, 0xEE);
  EXPECT_EQ(window.swatches->Colour(0x21).red(), 0x12);

  window.tbPalSelect->setValue(5);
  window.bCopyToPaletteClick(0);
  for (std::size_t i = 0; i < kPaletteColours; ++i) EXPECT_EQ(Palettes[0][i].red, Palettes[5][i].red) << i;
}

TEST_F(SettingsWindowTest, PaletteFilesOpenIntoUserPalettesAndSaveAnyPalette) {
  TempDir dir;
  TfmEmuSet window(dir.path().string() + "/", SampleSettings());
  std::string answer = (dir.path() / "grey").string();
  window.paletteFileAnswer = [&](bool) { return answer; };
  window.bSavePaletteClick();  // palette 5, ".pal" added
  ASSERT_TRUE(std::filesystem::exists(answer + ".pal"));
  EXPECT_EQ(std::filesystem::file_size(answer + ".pal"), 192u);

  answer = dir.Write("short.pal", {1, 2, 3, 4, 5, 6});
  window.bOpenPaletteClick();  // palette 5: ignored
  EXPECT_NE(Palettes[5][0].red, 1);
  window.tbPalSelect->setValue(0);
  const PaletteEntry untouched = Palettes[0][2];
  window.bOpenPaletteClick();
  EXPECT_EQ(Palettes[0][1], (PaletteEntry{4, 5, 6, Palettes[0][1].flags}));
  EXPECT_EQ(Palettes[0][2], untouched);  // a short file sets only what it holds
  EXPECT_EQ(window.swatches->Colour(0), QColor(1, 2, 3));

  // A file that cannot be read or written is said in a box.
  for (const bool save : {false, true}) {
    answer = save ? (dir.path() / "no/such/folder.pal").string() : dir.path().string();
    save ? window.bSavePaletteClick() : window.bOpenPaletteClick();
    ASSERT_EQ(VisibleMessageBoxes().size(), 1u) << save;
    QMessageBox* box = VisibleMessageBoxes()[0];
    EXPECT_TRUE(box->text().startsWith(save ? QStringLiteral("Cannot write ") : QStringLiteral("Cannot read ")));
    box->close();
  }
}

// The browser's "&Emulator": Cancel restores the user palettes, OK keeps them.
TEST_F(SettingsWindowTest, BrowserRestoresUserPalettesOnCancel) {
  TempDir dir;
  TfmInterFace browser(ProgramPathsIn(dir.path().string() + "/", "qarnel"));
  const PaletteEntry before = Palettes[1][0x21];
  for (const bool ok : {false, true}) {
    QTimer::singleShot(0, [ok, before] {
      auto* window = qobject_cast<TfmEmuSet*>(QApplication::activeModalWidget());
      ASSERT_NE(window, nullptr);
      window->tbPalSelect->setValue(1);
      window->SelectSwatch(0x21);
      window->tbR->setValue(before.red ^ 0xFF);
      ok ? window->accept() : window->reject();
    });
    browser.miEmulatorClick();
    EXPECT_EQ(Palettes[1][0x21].red, ok ? (before.red ^ 0xFF) : before.red) << ok;
  }
  EXPECT_EQ(browser.config().EmulatorSettings[kPaletteNumber], 1);  // OK copied the settings back
  browser.close();
}

}  // namespace
#endif
