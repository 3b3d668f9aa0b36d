// The player's settings (volumes, keys and pad buttons, display, language) and the text file that
// keeps them: sections of "key = value" lines a person can edit, whose comments and unknown lines
// survive the game's rewrites. Without a file every setting is the game's own behaviour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace Ostrel {

// What a player binds keys and pad buttons to: the controller's questions, by what they do.
enum class Action : int32_t { Left, Right, Down, Turn, Up, Pause };
constexpr int ActionCount = 6;
// Their names in the file.
constexpr std::array<const char*, ActionCount> ActionNames = {"left", "right", "down", "turn", "up", "pause"};

// Keys (PC scan codes) or pad buttons (Platform::Pad) of every action, in the order they were bound.
using Bindings = std::array<std::vector<int>, ActionCount>;
// An action holds at most this many keys or buttons (one bit of the input word's worth).
constexpr std::size_t MaxBindings = Platform::MaxKeysPerBit;

// The keys the game binds at start: left Left, Pad4; right Right, Pad6; down Down, Pad2; turn Z,
// Space, X, C, A and Up; up Up (which thus both turns and moves up); pause Enter.
Bindings defaultKeys();
// The pad's: the cross, the four face buttons to turn, Start and the right stick's press to pause.
Bindings defaultPad();

enum class DisplayMode : int32_t { Ask, Window, FullScreen };

struct Settings {
  int musicVolume = Platform::FullVolumeLevel;  // 0 to 10
  int effectsVolume = Platform::FullVolumeLevel;
  Bindings keys = defaultKeys();
  Bindings pad = defaultPad();
  DisplayMode display = DisplayMode::Ask;  // ask at start, as the game does without settings
  int windowScale = 0;                     // a whole multiple of the picture; 0 fits the screen
  std::string language;                    // "" the system's; else a code with a text file
  bool operator==(const Settings&) const = default;
};

// The settings a file's text holds. A value that cannot be read keeps its default and adds one line
// to `warnings`: "<name>:<line>: ..." naming the value.
Settings readSettings(std::string_view text, const std::string& name, std::vector<std::string>& warnings);
// The file's new text: the old text's lines as they were (comments, blank lines, unknown keys and
// sections, unreadable lines), each known key's value replaced, missing keys added to their section.
std::string writeSettings(const Settings& settings, std::string_view oldText);

// Binding a key or button to an action, as the options screen does it.
struct BindOutcome {
  enum Kind {
    Added,         // the key was free
    Moved,         // taken from `from` (from every action it was on)
    AlreadyThere,  // nothing changed
    Reserved,      // a key the game keeps for itself (Escape, F11; the pad's Back and Guide)
    LastOne,       // it is the last key of `from`, which must keep one
  } kind = Added;
  Action from = Action::Left;
};
enum class Device { Keyboard, Pad };
// Whether a key or pad button can never be bound.
bool reservedBinding(Device device, int code);
BindOutcome bindTo(Bindings& bindings, Device device, Action action, int code);
// Takes away the action's newest key or button unless it is its last one; false when it was.
bool unbindNewest(Bindings& bindings, Action action);

// The settings file of a run: where it is, what it held when read, and the settings as last saved.
class SettingsFile {
 public:
  // Reads the file at `path` (a missing file gives the defaults); each unreadable value is said on
  // standard error. An empty path: the defaults, never written (a scripted run, a recorded game).
  void open(const std::string& path);
  const std::string& path() const { return path_; }
  bool existed() const { return existed_; }
  // The settings in use: as read, then as last saved (kept in use even when they could not be written).
  const Settings& settings() const { return inUse_; }
  // Writes the settings (atomically, making the folder); says once on standard error when they
  // cannot be kept, and the game plays on. False when they were not written.
  bool save(const Settings& settings);

 private:
  std::string path_;
  std::string text_;  // the file as last read or written
  Settings inUse_;
  Settings saved_;  // what the file holds
  bool existed_ = false;
  bool toldUnwritable_ = false;
};

// The program's settings file.
SettingsFile& TheSettingsFile();

}  // namespace Ostrel
