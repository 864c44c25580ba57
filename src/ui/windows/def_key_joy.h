#pragma once
// "Define Keyboard and Joystick": the key and joystick bindings of the
// function keys and the four pads. The dialog edits a copy of the
// bindings; on OK (exec() == Accepted) the caller takes Bindings() and
// stores them with StoreInputBindings.
//
// Keyboard edits take the next key pressed (shown by its name, "F5",
// "Up") and move the focus on, so a run of presses fills a page; Escape
// clears the binding. While a joystick edit has the focus a 100 ms timer
// polls the joysticks and takes the first active input ("Joy 1 Button 3").
// The settings file keeps the numeric codes.
#include <QDialog>
#include <memory>

#include "input/input_bindings.h"
#include "input/joystick_controls.h"

class JoystickUse;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;

class TfmDefKeyJoy : public QDialog {
  Q_OBJECT

 public:
  // Reads the SDL joysticks, keeping them open while the dialog exists.
  explicit TfmDefKeyJoy(const InputBindings& bindings, QWidget* parent = nullptr);
  // Reads the joysticks through `joysticks`.
  TfmDefKeyJoy(const InputBindings& bindings, const JoystickAccess& joysticks, QWidget* parent = nullptr);
  ~TfmDefKeyJoy() override;

  const InputBindings& Bindings() const { return bindings_; }

  // The keyboard or joystick edit of a tag (def_key_joy_tags.h).
  QLineEdit* KeyEdit(int tag) const;
  QLineEdit* JoystickEdit(int tag) const;
  // tb1AA .. tb4BA: pad 1-4, fire 0 (A) or 1 (B).
  QSlider* AutoFireSpeed(int pad, int fire) const;

  QTabWidget* pcKJ = nullptr;
  QPushButton* bOK = nullptr;
  QPushButton* bCancel = nullptr;
  QTimer* tmJoystick = nullptr;

 public slots:
  // One poll of the joysticks for the joystick edit that has the focus.
  void tmJoystickTimer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildFunctionPage();
  void BuildPadPage(int pad);
  QLineEdit* AddEdit(QWidget* page, const QString& name, int tag, bool joystick);
  void ShowKey(QLineEdit* edit);
  void ShowJoystick(QLineEdit* edit);
  bool ed3BAKeyDown(QLineEdit* edit, QKeyEvent* event);
  bool edJKeyDown(QLineEdit* edit, QKeyEvent* event);
  void edJoyEnter(QLineEdit* edit);
  void edJoyExit();

  InputBindings bindings_;
  std::unique_ptr<JoystickUse> joystickUse_;
  JoystickAccess joysticks_;
  QLineEdit* activeJoystickEdit_ = nullptr;
};
