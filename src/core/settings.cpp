// Reading and writing the settings file, and the rules of binding a key to an action.
#include "core/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "textres/languages.h"

namespace Ostrel {

namespace {

using namespace Platform;

// The file's sections and keys; the order they are written in for a new file.
constexpr const char* SoundSection = "sound";
// Headers are lower-cased by splitLines before they are compared with these names, so the names
// must stay lower case.
constexpr const char* KeysSection = "keys";
constexpr const char* PadSection = "pad";
constexpr const char* DisplaySection = "display";
constexpr const char* GeneralSection = "general";
constexpr const char* SystemLanguage = "system";
constexpr const char* FitScale = "fit";
constexpr int LargestScale = 8;  // no screen holds more times 1366 x 768 than this
// readSettings turns the position found here into a DisplayMode, and entriesOf indexes back by
// that value, so the order here is the order of those values.
constexpr std::array<const char*, 3> DisplayNames = {"ask", "window", "fullscreen"};

// Written only when there is no old text; an existing file keeps its own opening lines.
constexpr const char* NewFileHeader =
    "# Ostrel's settings. The game rewrites this file when the options screen closes; your\n"
    "# comments and any lines it does not know are kept. A value it cannot read is replaced by\n"
    "# its default (ostrel --help lists the keys).\n";

// The cast to unsigned char keeps bytes above 127, such as UTF-8 letters, from reaching isspace as
// negative values.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The whole text must be a number. "12x", "", a leading '+' and values outside int are all
// refused; the caller has already trimmed the spaces.
std::optional<int> readInt(std::string_view v) {
  int n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return n;
}

// Always gives at least one item. "a, ,b" gives "a", "" and "b", and "" gives one empty item;
// readList skips the empty ones.
std::vector<std::string_view> splitList(std::string_view v) {
  std::vector<std::string_view> items;
  while (true) {
    const std::size_t comma = v.find(',');
    items.push_back(trim(v.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    v.remove_prefix(comma + 1);
  }
  return items;
}

int codeByName(Device device, std::string_view name) {
  return device == Device::Keyboard ? keyByName(name) : padButtonByName(name);
}
std::string_view nameOf(Device device, int code) {
  return device == Device::Keyboard ? keyName(code) : padButtonName(code);
}

// Writes the codes in the order they are stored, joined with ", ", in the form readList reads
// back.
std::string listText(Device device, const std::vector<int>& codes) {
  std::string text;
  for (int code : codes) {
    if (!text.empty()) text += ", ";
    text += nameOf(device, code);
  }
  return text;
}

// A list of keys or buttons, or why it cannot be used.
std::optional<std::vector<int>> readList(Device device, std::string_view value, std::string& why) {
  std::vector<int> codes;
  for (std::string_view item : splitList(value)) {
    if (item.empty()) continue;
    const int code = codeByName(device, item);
    if (code < 0) {
      why = "'" + std::string(item) + "' is not a " + (device == Device::Keyboard ? "key" : "pad button");
      return std::nullopt;
    }
    if (reservedBinding(device, code)) {
      why = std::string(item) + " cannot be bound";
      return std::nullopt;
    }
    // A repeated name is dropped without a warning, and the limit below counts only distinct
    // codes.
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  if (codes.empty()) {
    why = "an action needs at least one";
    return std::nullopt;
  }
  if (codes.size() > MaxBindings) {
    why = "at most " + std::to_string(MaxBindings) + " on one action";
    return std::nullopt;
  }
  return codes;
}

// Whether two actions may share a key: only turn and up, as the Up arrow does at start.
bool mayShare(int a, int b) {
  const int turn = int(Action::Turn), up = int(Action::Up);
  return (a == turn && b == up) || (a == up && b == turn);
}

// The first key found on two actions that may not share it, or -1.
int clash(const Bindings& b) {
  // Each unordered pair of actions is tested once. The code reported is the first one in action
  // a's list that is also on action c, scanning a and then c in index order.
  for (int a = 0; a < ActionCount; ++a)
    for (int c = a + 1; c < ActionCount; ++c)
      for (int code : b[a])
        if (!mayShare(a, c) && std::find(b[c].begin(), b[c].end(), code) != b[c].end()) return code;
  return -1;
}

// Every known key of the file with its value as written.
struct Entry {
  const char* section;
  std::string key;
  std::string value;
};

// The order here is the order in which missing keys are appended. A windowScale of 0 is written as
// "fit", and an empty language as "system".
std::vector<Entry> entriesOf(const Settings& s) {
  std::vector<Entry> e;
  e.push_back({SoundSection, "music", std::to_string(s.musicVolume)});
  e.push_back({SoundSection, "effects", std::to_string(s.effectsVolume)});
  for (int a = 0; a < ActionCount; ++a)
    e.push_back({KeysSection, ActionNames[a], listText(Device::Keyboard, s.keys[a])});
  for (int a = 0; a < ActionCount; ++a)
    e.push_back({PadSection, ActionNames[a], listText(Device::Pad, s.pad[a])});
  e.push_back({DisplaySection, "mode", DisplayNames[std::size_t(s.display)]});
  e.push_back({DisplaySection, "window_scale", s.windowScale > 0 ? std::to_string(s.windowScale) : FitScale});
  e.push_back({GeneralSection, "language", s.language.empty() ? SystemLanguage : s.language});
  return e;
}

// text views the caller's buffer, so that text must outlive the lines; writeSettings keeps oldText
// alive for the whole call.
struct Line {
  std::string_view text;
  std::string section;  // the section it stands in ("" before any)
  std::string key;      // "" for anything but "key = value"
  bool header = false;  // a "[section]" line
};

// Every line becomes a Line, comments and blank lines included, so writeSettings can copy them
// back. A last line without a line feed still counts, and a trailing line feed adds no empty line.
std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  std::string section;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    Line line{text.substr(0, end), section, "", false};
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The carriage return is dropped, so CRLF files parse the same. They are written back with
    // line feeds only.
    if (!line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
    const std::string_view t = trim(line.text);
    if (t.empty() || t.front() == '#' || t.front() == ';') {
      // a comment or a blank line
    } else if (t.front() == '[' && t.back() == ']') {
      // A line counts as a header only when it starts with '[' and ends with ']'. The header line
      // carries its own new section, and the lines after it inherit that section.
      section = lower(trim(t.substr(1, t.size() - 2)));
      line.section = section;
      line.header = true;
    } else if (const std::size_t eq = t.find('='); eq != std::string_view::npos) {
      // Only the key is lowered; each reader in readSettings lowers the value itself where case
      // does not matter.
      line.key = lower(trim(t.substr(0, eq)));
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

// Up is in two lists. readSettings falls back to these lists after a clash, so any key they share
// must be a pair that mayShare allows.
Bindings defaultKeys() {
  return {{{Key::Left, Key::Pad4},
           {Key::Right, Key::Pad6},
           {Key::Down, Key::Pad2},
           {Key::Z, Key::Space, Key::X, Key::C, Key::A, Key::Up},
           {Key::Up},
           {Key::Enter}}};
}

Bindings defaultPad() {
  return {{{Pad::DPadLeft},
           {Pad::DPadRight},
           {Pad::DPadDown},
           {Pad::A, Pad::B, Pad::X, Pad::Y},
           {Pad::DPadUp},
           {Pad::Start, Pad::RightStick}}};
}

// Both readList and bindTo refuse these codes, so a file or the options screen can never take them
// away.
bool reservedBinding(Device device, int code) {
  if (device == Device::Keyboard) return code == Key::Escape || code == Key::F11;
  return code == Pad::Back || code == Pad::Guide;
}

// Starts from the Settings defaults, and each readable line overrides them. A bad value only
// warns, so an earlier valid line for the same key stays in force. Line numbers count every line
// from 1.
Settings readSettings(std::string_view text, const std::string& name, std::vector<std::string>& warnings) {
  Settings s;
  int number = 0;
  int keysLine = 0, padLine = 0;  // where a clash is reported
  for (const Line& line : splitLines(text)) {
    ++number;
    if (line.key.empty()) {
      const std::string_view t = trim(line.text);
      if (!line.header && !t.empty() && t.front() != '#' && t.front() != ';')
        warnings.push_back(name + ":" + std::to_string(number) + ": '" + std::string(t) +
                           "' is not a setting (key = value); it is left as it is");
      continue;
    }
    // The value is everything after the first '=', so a value may itself contain '='.
    const std::string_view raw = line.text.substr(line.text.find('=') + 1);
    const std::string_view value = trim(raw);
    std::string why;
    auto warn = [&](const std::string& what) {
      warnings.push_back(name + ":" + std::to_string(number) + ": " + line.key + " = '" + std::string(value) +
                         "': " + what + "; the default is used");
    };
    // Unknown keys and unknown sections are passed over silently; writeSettings copies them back
    // unchanged.
    if (line.section == SoundSection && (line.key == "music" || line.key == "effects")) {
      const std::optional<int> v = readInt(value);
      if (!v || *v < 0 || *v > FullVolumeLevel)
        warn("not a volume from 0 to " + std::to_string(FullVolumeLevel));
      else
        (line.key == "music" ? s.musicVolume : s.effectsVolume) = *v;
    } else if (line.section == KeysSection || line.section == PadSection) {
      const Device device = line.section == KeysSection ? Device::Keyboard : Device::Pad;
      const auto action = std::find(ActionNames.begin(), ActionNames.end(), line.key);
      if (action == ActionNames.end()) continue;  // another version's action: kept, unused
      const auto codes = readList(device, value, why);
      if (!codes) {
        warn(why);
        continue;
      }
      (device == Device::Keyboard ? s.keys : s.pad)[std::size_t(action - ActionNames.begin())] = *codes;
      (device == Device::Keyboard ? keysLine : padLine) = number;
    } else if (line.section == DisplaySection && line.key == "mode") {
      // Compared lowered, so "Window" is accepted; it is written back lower case.
      const auto mode = std::find(DisplayNames.begin(), DisplayNames.end(), lower(value));
      if (mode == DisplayNames.end())
        warn("not ask, window or fullscreen");
      else
        s.display = DisplayMode(mode - DisplayNames.begin());
    } else if (line.section == DisplaySection && line.key == "window_scale") {
      const std::optional<int> v = readInt(value);
      // "fit" is tested before the number and stored as 0, which entriesOf writes back as "fit".
      if (lower(value) == FitScale)
        s.windowScale = 0;
      else if (!v || *v < 1 || *v > LargestScale)
        warn(std::string("not ") + FitScale + " or a whole multiple from 1 to " +
             std::to_string(LargestScale));
      else
        s.windowScale = *v;
    } else if (line.section == GeneralSection && line.key == "language") {
      const std::string code = lower(value);
      const Language* language = FindLanguage(code);
      // The found language must carry exactly the text as its code; a result for any other code is
      // not accepted.
      const bool known = language && language->code == code;
      // "system" clears the language, so the user's language is chosen at start-up.
      if (code == SystemLanguage)
        s.language.clear();
      else if (!known)
        warn("not system or a language of the game");
      else
        s.language = code;
    }
  }
  // A key on two actions would do both: the bindings of that device are the defaults then.
  for (Device device : {Device::Keyboard, Device::Pad}) {
    // Each device is checked on its own: a keyboard clash resets only the keys and leaves the pad
    // bindings as read.
    Bindings& b = device == Device::Keyboard ? s.keys : s.pad;
    if (const int code = clash(b); code >= 0) {
      warnings.push_back(name + ":" + std::to_string(device == Device::Keyboard ? keysLine : padLine) + ": " +
                         std::string(nameOf(device, code)) + " is bound to two actions; the default " +
                         (device == Device::Keyboard ? "keys" : "pad buttons") + " are used");
      b = device == Device::Keyboard ? defaultKeys() : defaultPad();
    }
  }
  return s;
}

// Keeps the old text line by line and changes only the values of known keys. Keys the old text
// lacks are added at the end of their section, or in new sections at the end of the file.
std::string writeSettings(const Settings& settings, std::string_view oldText) {
  const std::vector<Entry> entries = entriesOf(settings);
  std::vector<bool> written(entries.size(), false);
  const std::vector<Line> lines = splitLines(oldText);
  // Skipping written entries means a key repeated in the old text gets the new value only at its
  // first occurrence; later copies are kept as they were.
  auto entryOf = [&](const Line& line) -> int {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (!written[i] && line.section == entries[i].section && line.key == entries[i].key) return int(i);
    return -1;
  };
  // The missing keys of a section go after its last line that is not blank.
  auto missingOf = [&](const std::string& section) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (written[i] || section != entries[i].section) continue;
      text += entries[i].key + " = " + entries[i].value + "\n";
      written[i] = true;
    }
    return text;
  };
  std::string out = oldText.empty() ? NewFileHeader : "";
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    const int i = line.key.empty() ? -1 : entryOf(line);
    if (i >= 0) {
      // Only the value changes: the key keeps its spelling and spacing.
      const std::string_view before = line.text.substr(0, line.text.find('=') + 1);
      out += std::string(before) + " " + entries[std::size_t(i)].value + "\n";
      written[std::size_t(i)] = true;
    } else {
      out += std::string(line.text) + "\n";
    }
    // At a section's end (the next header, or the file's end), after its last non-blank line.
    std::size_t next = n + 1;
    while (next < lines.size() && trim(lines[next].text).empty()) ++next;
    // For example, "[sound]\nmusic = 5\n\n[keys]": after "music = 5" the blank line is skipped and
    // the next line is a header, so "effects" is inserted right after music and before the blank
    // line.
    const bool sectionEnds = next == lines.size() || lines[next].header;
    // A header directly followed by another header also ends its section. Lines before any header
    // have section "", which owns no entries, so nothing is added there.
    if (sectionEnds && !trim(line.text).empty()) out += missingOf(line.section);
  }
  // Sections the old text never had are appended in this order, each after a blank line.
  for (const char* section : {SoundSection, KeysSection, PadSection, DisplaySection, GeneralSection}) {
    const std::string missing = missingOf(section);
    if (missing.empty()) continue;
    if (!out.empty() && out.back() != '\n') out += "\n";
    out += "\n[" + std::string(section) + "]\n" + missing;
  }
  return out;
}

// Nothing changes for a reserved code, or when the code is the only binding of another action
// (LastOne). Otherwise the code is taken off every other action and added here. Moved names the
// last action, in index order, that lost it.
BindOutcome bindTo(Bindings& bindings, Device device, Action action, int code) {
  if (reservedBinding(device, code)) return {BindOutcome::Reserved};
  auto& mine = bindings[std::size_t(action)];
  const bool here = std::find(mine.begin(), mine.end(), code) != mine.end();
  BindOutcome outcome{here ? BindOutcome::AlreadyThere : BindOutcome::Added};
  for (int a = 0; a < ActionCount; ++a) {
    const auto& theirs = bindings[std::size_t(a)];
    if (a == int(action) || std::find(theirs.begin(), theirs.end(), code) == theirs.end()) continue;
    if (theirs.size() == 1) return {BindOutcome::LastOne, Action(a)};
    outcome = {BindOutcome::Moved, Action(a)};
  }
  // Reached only when no other action holds the code. A code already here that some other action
  // also holds still has those other copies removed below.
  if (outcome.kind == BindOutcome::AlreadyThere) return outcome;
  for (int a = 0; a < ActionCount; ++a)
    if (a != int(action)) std::erase(bindings[std::size_t(a)], code);
  if (!here) {
    // The newest first; an action that is full lets its oldest go.
    mine.insert(mine.begin(), code);
    // The list is newest first, so the code dropped here is the oldest one.
    if (mine.size() > MaxBindings) mine.pop_back();
  }
  return outcome;
}

bool unbindNewest(Bindings& bindings, Action action) {
  auto& mine = bindings[std::size_t(action)];
  // An action always keeps at least one binding. The front entry is the newest, because bindTo
  // inserts at the front.
  if (mine.size() <= 1) return false;
  mine.erase(mine.begin());
  return true;
}

// Everything is reset first. An empty path or an unreadable file leaves the defaults with existed_
// false, so the first save writes a new file (or, with no path, writes nothing).
void SettingsFile::open(const std::string& path) {
  path_ = path;
  text_.clear();
  inUse_ = saved_ = Settings{};
  existed_ = false;
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  text_ = text.str();
  existed_ = true;
  std::vector<std::string> warnings;
  // saved_ keeps what is on disk, so save can tell whether anything changed.
  inUse_ = saved_ = readSettings(text_, path, warnings);
  for (const std::string& w : warnings) std::fprintf(stderr, "ostrel: %s\n", w.c_str());
}

bool SettingsFile::save(const Settings& settings) {
  inUse_ = settings;
  if (path_.empty()) return false;
  // Skips only when the file exists. A missing file is written even when the settings equal the
  // defaults.
  if (existed_ && settings == saved_) return true;  // nothing to keep that is not kept
  const std::string text = writeSettings(settings, text_);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  // An error here is left in ec; the write below then fails and is reported there.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (!writeFileAtomically(path_, text.data(), text.size())) {
    // The warning is printed at most once per SettingsFile, however many saves fail.
    if (!toldUnwritable_)
      std::fprintf(stderr, "ostrel: cannot write %s; the settings are not kept\n", path_.c_str());
    toldUnwritable_ = true;
    return false;
  }
  // text_ follows the file as now written, so the next save merges into it and not into the text
  // read at open.
  text_ = text;
  saved_ = settings;
  existed_ = true;
  return true;
}

// A single shared instance, created on the first call.
SettingsFile& TheSettingsFile() {
  static SettingsFile file;
  return file;
}

}  // namespace Ostrel
