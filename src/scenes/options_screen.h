// The options screen the title opens over its scenery: the volumes, the display, the language,
// and the keys and pad buttons of every action; and putting a player's settings into effect.
#pragma once

#include <cstdint>
#include <string>

#include "core/settings.h"

namespace Ostrel {

class AppState;

// Puts the volumes, the keys and the pad buttons into effect.
void applySettings(const Settings& settings);
// Puts the display into effect: full screen or a window as chosen (asking keeps the mode the
// question chose), and the window's size.
void applyDisplay(const Settings& settings);
// Loads the texts of a language ("" the system's; English when it has no file); the window's title
// and the questions' answers follow. Texts looked up before are gone: look them up again.
void useLanguage(const std::string& code);

class OptionsScreen {
 public:
  // The numbers are the state dump's.
  enum class Row : int32_t {
    Music,
    Effects,
    Display,
    WindowSize,
    Language,
    Left,
    Right,
    Down,
    Turn,
    Up,
    Pause,
    ResetKeys,
    ResetPad,
    Back
  };
  static constexpr int32_t RowCount = 14;
  enum class Column : int32_t { Keyboard, Pad };
  enum class Message : int32_t {
    None,
    PressKey,
    PressButton,
    Added,
    Moved,
    Reserved,
    LastOne,
    KeptOne,
    Reset
  };

  // The sounds are the title's: the cursor's and the decision's.
  OptionsScreen(AppState& app, int cursorSound, int decisionSound);

  // Opens on the first row with the settings in use; shows the mouse.
  void open();
  bool isOpen() const { return open_; }
  // One frame of the screen (the controller is updated here). On leaving, the settings are saved
  // and the mouse hidden again.
  void update();
  // The panel over the scenery.
  void draw() const;
  // True once after the language changed: the title looks its texts up again.
  bool takeLanguageChange();
  std::string dumpFields() const;
  // Leaves the screen: the settings are saved and the mouse hidden again.
  void close();

 private:
  void readInput();
  void readBinding(int key, int button);
  void change(int step);
  void activate();
  void applyKeysNow();
  int rowAt(int x, int y, Column& column) const;
  void clickValue(int x);

  AppState& app;
  int cursorSound;
  int decisionSound;
  bool open_ = false;
  Settings settings;
  Row row = Row::Music;
  Column column = Column::Keyboard;
  bool binding = false;
  bool settling = false;  // after a binding: no question is read until every key is up
  Message message = Message::None;
  std::string messageSubject;  // the key or button a message names
  Action messageOther = Action::Left;
  bool languageChanged = false;
  int windowScales = 0;  // the largest whole multiple the screen holds
};

}  // namespace Ostrel
