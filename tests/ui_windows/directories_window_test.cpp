#ifdef QARNEL_HAVE_GUI
#include "ui/windows/directories_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <filesystem>

#include "library/rom_list_cache.h"
#include "support/ines_image.h"
#include "support/qt_app.h"
#include "ui/windows/main_window.h"
#include <QTimer>

namespace {

class DirectoriesWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    root_ = dir_.path().string() + "/";
    std::filesystem::create_directories(dir_.path() / "roms/nes");
    std::filesystem::create_directories(dir_.path() / "other");
  }
  TempDir dir_;
  std::string root_;
};

TEST_F(DirectoriesWindowTest, ShowsTheSettingsAndJoinsTheRowsOnClose) {
  TfmDir window(root_);
  EXPECT_EQ(window.TreeDirectory(), root_);  // the tree starts at the program directory
  window.SetDirectories("/a/%/b/", "/save/", "/rts/", "/cheat/", "/pic/");
  EXPECT_EQ(window.RomRows(), (std::vector<std::string>{"/a/", "/b/"}));
  EXPECT_EQ(window.edDirs[3]->text(), QStringLiteral("/pic/"));
  window.SetTreeDirectory(root_ + "other");
  window.bRefreshClick(0);
  window.edDirs[1]->clear();
  window.reject();
  EXPECT_EQ(window.RomDir(), "/a/%/b/");
  EXPECT_EQ(window.SaveDir(), root_ + "other/");
  EXPECT_EQ(window.RtsDir(), "");
  EXPECT_EQ(window.PicDir(), "/pic/");
}

TEST_F(DirectoriesWindowTest, AddAndRemoveKeepNoDirectoryInsideAnother) {
  TfmDir window(root_);
  window.SetDirectories(root_ + "roms/nes/%" + root_ + "other/", "", "", "", "");
  window.SetTreeDirectory(root_ + "roms/nes/");
  window.bAddClick();  // listed already
  window.SetTreeDirectory(root_ + "roms");
  window.bAddClick();  // takes the place of its subdirectory
  EXPECT_EQ(window.RomRows(), (std::vector<std::string>{root_ + "other/", root_ + "roms/"}));
  window.SetTreeDirectory(root_ + "roms/nes");
  window.bAddClick();  // inside a listed tree: nothing changes
  EXPECT_EQ(window.RomRows().size(), 2u);

  window.lvROM->setCurrentItem(window.lvROM->topLevelItem(0));
  window.bRemoveClick();
  window.accept();
  EXPECT_EQ(window.RomDir(), root_ + "roms/");
}

TEST_F(DirectoriesWindowTest, OkGivesTypedFoldersTheirSlashOrSaysWhyNot) {
  TfmDir window(root_);
  window.SetDirectories("", root_ + "saves", "", "", "");
  window.edDirs[3]->setText(QStringLiteral("pictures"));  // not a full path
  window.show();
  window.accept();
  EXPECT_TRUE(window.isVisible()) << "OK with a folder that cannot be used keeps the window";
  EXPECT_FALSE(window.lError->isHidden());
  EXPECT_TRUE(window.lError->text().contains("pictures"));
  window.edDirs[3]->setText(QString::fromStdString(root_ + "pictures"));
  window.accept();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(window.SaveDir(), root_ + "saves/");
  EXPECT_EQ(window.PicDir(), root_ + "pictures/");
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "saves"));
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "pictures"));
}

TEST_F(DirectoriesWindowTest, RemovingEveryRowGivesAnEmptySetting) {
  TfmDir window(root_);
  window.SetDirectories("/only/", "", "", "", "");
  window.bRemoveClick();  // no selection: nothing
  window.lvROM->setCurrentItem(window.lvROM->topLevelItem(0));
  window.bRemoveClick();
  window.accept();
  EXPECT_EQ(window.RomDir(), "");
}

// The browser's "&Directories": an emptied field stores the program
// directory; a changed "RomDir" starts a new search.
TEST_F(DirectoriesWindowTest, BrowserStoresProgramDirectoryForEmptyFields) {
  TfmInterFace browser(ProgramPathsIn(root_, "qarnel"));
  browser.config().SaveDir = "/somewhere/";
  browser.config().RomDir = root_ + "other/";
  QTimer::singleShot(0, [this] {
    auto* window = qobject_cast<TfmDir*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    window->edDirs[0]->clear();
    window->SetTreeDirectory(root_ + "roms");
    window->bAddClick();
    window->accept();
  });
  browser.miDirectoriesClick();
  EXPECT_EQ(browser.config().SaveDir, root_);
  EXPECT_EQ(browser.config().RomDir, root_ + "other/%" + root_ + "roms/");
  EXPECT_TRUE(browser.list().Identifying);
  browser.close();
  RomList.clear();
}

}  // namespace
#endif
