#pragma once
// "Emulator Setting": edits a copy of the 34 emulator settings on six
// pages, and the two user palettes in place with the palette editor. The
// opener backs the user palettes up and restores them on Cancel.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "config/config_settings.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class PaletteSwatches;

class TfmEmuSet : public QDialog {
  Q_OBJECT

 public:
  // Sets every control from the settings; programDirectory is where the
  // palette dialogs start.
  TfmEmuSet(const std::string& programDirectory, const EmulatorSettingsBlock& settings, QWidget* parent = nullptr);

  // The settings read back from the controls when the window closed.
  const EmulatorSettingsBlock& Settings() const { return settings_; }

  // Answers the palette file dialogs instead of showing them when set
  // (tests): given "open" or "save", the chosen file or "" for Cancel.
  std::function<std::string(bool save)> paletteFileAnswer;

  // The palette editor, public so tests drive it as the mouse would.
  void SelectSwatch(int index);
  int SelectedSwatch() const { return selectedSwatch_; }
  void bOpenPaletteClick();
  void bSavePaletteClick();
  void bCopyToPaletteClick(int userPalette);

  QSlider* tbPalSelect = nullptr;
  QSlider* tbR = nullptr;
  QSlider* tbG = nullptr;
  QSlider* tbB = nullptr;
  QLabel* lPalSelect = nullptr;
  QLabel* lSelColor = nullptr;
  QPushButton* bOpenPalette = nullptr;
  QPushButton* bSavePalette = nullptr;
  QPushButton* bOK = nullptr;
  QPushButton* bCancel = nullptr;
  PaletteSwatches* swatches = nullptr;

 public slots:
  void done(int result) override;

 private:
  // One control (or group) and the settings element it edits.
  struct ChoiceBinding {
    int element;
    QButtonGroup* group;
    int (*toItem)(int value);
    int (*fromItem)(int item);
  };
  struct CheckBinding {
    int element;
    QCheckBox* box;
  };
  struct SliderBinding {
    int element;
    QSlider* slider;
  };

  QWidget* BuildPreviewPage();
  QWidget* BuildVideoPage();
  QWidget* BuildSoundPage();
  QWidget* BuildOtherPage();
  QWidget* BuildNsfPage();
  QWidget* BuildPalettePage();

  QButtonGroup* AddChoice(QWidget* parent, const QString& name, const QStringList& items, int element,
                          int (*toItem)(int), int (*fromItem)(int));
  QCheckBox* AddCheck(QWidget* parent, const QString& name, const QString& caption, int element);
  // A track bar with a label that shows its position.
  QSlider* AddSlider(QWidget* parent, const QString& name, int minimum, int maximum, int element,
                     const QString& labelName);
  QButtonGroup* AddSkipMode(QWidget* parent, const QString& autoName, const QString& fixName, int element);

  void LoadControls();
  void ReadControls();
  void RefreshPalette();
  int PaletteNumber() const;
  void ColourBarChanged(int component, int value);

  std::string programDirectory_;
  EmulatorSettingsBlock settings_;
  std::vector<ChoiceBinding> choices_;
  std::vector<CheckBinding> checks_;
  std::vector<SliderBinding> sliders_;
  int selectedSwatch_ = 0;
};
