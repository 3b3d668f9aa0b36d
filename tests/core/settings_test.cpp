// The settings file: what each line gives, what an unreadable value falls back to and says, what a
// rewrite keeps, and the rules of binding a key on the options screen.
#include "core/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/fake/fake_platform.h"

namespace Ostrel {
namespace {

namespace fs = std::filesystem;
namespace Key = Platform::Key;
namespace Pad = Platform::Pad;

// Tests readSettings, writeSettings, the key-binding rules and SettingsFile. The read cases form a
// table: each case applies its expect function to default Settings, compares the result with what
// the text gave, and matches the start of each warning in order. The write tests check that a new
// file reads back as the same settings, and that rewriting an old file keeps its comments, unknown
// lines and spelling while adding whatever it lacks. The binding cases start from defaultKeys(),
// and the file tests work in a folder under the system temp directory named by process id.
struct ReadCase {
  const char* name;
  const char* text;
  std::function<void(Settings&)> expect;  // the defaults changed as the text should change them
  std::vector<std::string> warnings;      // each one line, "<file>:<line>: ..." beginning
};

class ReadSettings : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadSettings, GivesTheValuesAndNamesEachUnreadableOne) {
  const ReadCase& c = GetParam();
  std::vector<std::string> warnings;
  const Settings got = readSettings(c.text, "s.ini", warnings);
  Settings want;
  // A null expect means the text should leave every default in place.
  if (c.expect) c.expect(want);
  EXPECT_EQ(got, want);
  // On a count mismatch, the first warning received is printed to show what was said.
  ASSERT_EQ(warnings.size(), c.warnings.size()) << (warnings.empty() ? "" : warnings.front());
  for (std::size_t i = 0; i < warnings.size(); ++i)
    EXPECT_EQ(warnings[i].substr(0, c.warnings[i].size()), c.warnings[i]) << warnings[i];
}

// Cases with warnings and no expect show that an unreadable line keeps the default; cases with
// neither show lines that are ignored without a word: comments, a setting outside its section, and
// unknown names and sections. When a name repeats, the later line wins.
const ReadCase ReadCases[] = {
    {"Empty", "", nullptr, {}},
    {"CommentsOnly", "# nothing\n; nor this\n\n", nullptr, {}},
    {"Volumes",
     "[sound]\nmusic = 3\neffects=0\n",
     [](Settings& s) {
       s.musicVolume = 3;
       // Spaces around '=' are optional, and 0 is a valid volume.
       s.effectsVolume = 0;
     },
     {}},
    {"VolumeOutOfRange",
     "[sound]\nmusic = 42\neffects = 7\n",
     [](Settings& s) { s.effectsVolume = 7; },
     {"s.ini:2: music = '42': not a volume"}},
    {"VolumeNotANumber", "[sound]\n\nmusic = loud\n", nullptr, {"s.ini:3: music = 'loud'"}},
    {"VolumeWithTrailingJunk", "[sound]\nmusic = 5x\n", nullptr, {"s.ini:2: music = '5x'"}},
    {"KeysByName",
     "[keys]\nturn = W, Enter\npause = P\n",
     [](Settings& s) {
       // A list is split at its commas and kept in the order written.
       s.keys[int(Action::Turn)] = {Key::W, Key::Enter};
       s.keys[int(Action::Pause)] = {25};  // P
     },
     {}},
    {"KeyNamesInAnyCase",
     "[KEYS]\nLeft = q, pad4\n",
     [](Settings& s) {
       // Section and key names match in any case: [KEYS], Left, q and pad4.
       s.keys[int(Action::Left)] = {Key::Q, Key::Pad4};
     },
     {}},
    // A is then on left and on turn: the keys fall back as a whole.
    {"KeyOnTwoActions", "[keys]\nleft = A\n", nullptr, {"s.ini:2: A is bound to two actions"}},
    {"UnknownKeyName",
     "[keys]\nturn = Z, Shft\n",
     nullptr,
     {"s.ini:2: turn = 'Z, Shft': 'Shft' is not a key"}},
    {"EscapeNeverBound",
     "[keys]\npause = Escape\n",
     nullptr,
     {"s.ini:2: pause = 'Escape': Escape cannot be bound"}},
    {"F11NeverBound", "[keys]\npause = F11, Enter\n", nullptr, {"s.ini:2: pause = 'F11, Enter': F11 cannot"}},
    {"EmptyList", "[keys]\nleft =\n", nullptr, {"s.ini:2: left = '': an action needs at least one"}},
    {"TurnAndUpMayShare",
     "[keys]\nturn = W\nup = W\n",
     [](Settings& s) {
       // Turn and up may share W without the two-action warning that KeyOnTwoActions gets.
       s.keys[int(Action::Turn)] = {Key::W};
       s.keys[int(Action::Up)] = {Key::W};
     },
     {}},
    {"PadButtons",
     "[pad]\nturn = b\npause = back\n",
     [](Settings& s) { s.pad[int(Action::Turn)] = {Pad::B}; },
     {"s.ini:3: pause = 'back': back cannot be bound"}},
    {"PadButtonUnknown",
     "[pad]\nturn = square\n",
     nullptr,
     {"s.ini:2: turn = 'square': 'square' is not a pad"}},
    {"Display",
     "[display]\nmode = FullScreen\nwindow_scale = 2\n",
     [](Settings& s) {
       s.display = DisplayMode::FullScreen;
       // A scale of 2 is accepted here, while DisplayBad's 0 is refused; each bad line gets its
       // own warning.
       s.windowScale = 2;
     },
     {}},
    {"DisplayBad",
     "[display]\nmode = huge\nwindow_scale = 0\n",
     nullptr,
     {"s.ini:2: mode = 'huge'", "s.ini:3: window_scale = '0'"}},
    {"Language", "[general]\nlanguage = ja\n", [](Settings& s) { s.language = "ja"; }, {}},
    {"LanguageSystem", "[general]\nlanguage = system\n", nullptr, {}},
    {"LanguageUnknown", "[general]\nlanguage = tlh\n", nullptr, {"s.ini:2: language = 'tlh'"}},
    {"KeyOutsideItsSection", "music = 3\n[display]\nmusic = 4\n", nullptr, {}},
    {"UnknownKeysAndSectionsIgnored",
     "[sound]\nreverb = 3\n[mods]\nx = 1\n[keys]\njump = Space\n",
     nullptr,
     {}},
    {"LineThatIsNoSetting", "[sound]\nmusic 3\n", nullptr, {"s.ini:2: 'music 3' is not a setting"}},
    {"WindowsLineEnds", "[sound]\r\nmusic = 2\r\n", [](Settings& s) { s.musicVolume = 2; }, {}},
    {"LaterLineWins", "[sound]\nmusic = 2\nmusic = 6\n", [](Settings& s) { s.musicVolume = 6; }, {}},
};

// The case name becomes the test name, so each must be unique and made only of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReadSettings, testing::ValuesIn(ReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteSettings, ANewFileReadsBackAsTheSameSettings) {
  Settings s;
  s.musicVolume = 4;
  s.keys[int(Action::Turn)] = {Key::W};
  s.pad[int(Action::Pause)] = {Pad::Y};
  s.pad[int(Action::Turn)] = {Pad::A};
  s.display = DisplayMode::Window;
  s.windowScale = 1;
  s.language = "ja";
  // An empty old text makes a whole new file.
  const std::string text = writeSettings(s, "");
  std::vector<std::string> warnings;
  EXPECT_EQ(readSettings(text, "new", warnings), s) << text;
  // The message after << is built only when the check fails, so front() is reached only when a
  // warning is present.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  // A binding is written by key name with one space on each side of '='.
  EXPECT_NE(text.find("turn = W\n"), std::string::npos) << text;
  EXPECT_EQ(text.front(), '#');  // it says what it is
}

TEST(WriteSettings, KeepsCommentsUnknownLinesAndSpellingAndAddsWhatIsMissing) {
  // Music with odd spacing and a trailing space, a comment, an unknown key, an unknown section, an
  // unreadable key list and a line that is no setting.
  const std::string old =
      "# my settings\n"
      "[sound]\n"
      "Music   = 7 \n"
      "; quiet at night\n"
      "reverb = 3\n"
      "\n"
      "[mods]\n"
      "x = 1\n"
      "[keys]\n"
      "turn = Shft\n"
      "what is this\n";
  Settings s;
  s.musicVolume = 2;
  const std::string text = writeSettings(s, old);
  // Music keeps its spelling and its spacing before '=', takes the new value and loses the
  // trailing space; effects is added at the end of its section, before the blank line; turn's
  // unreadable Shft gives way to the default list; and the missing keys follow the unknown line in
  // [keys].
  const std::string want =
      "# my settings\n"
      "[sound]\n"
      "Music   = 2\n"
      "; quiet at night\n"
      "reverb = 3\n"
      "effects = 10\n"
      "\n"
      "[mods]\n"
      "x = 1\n"
      "[keys]\n"
      "turn = Z, Space, X, C, A, Up\n"
      "what is this\n"
      "left = Left, Pad4\n"
      "right = Right, Pad6\n"
      "down = Down, Pad2\n"
      "up = Up\n"
      "pause = Enter\n";
  // Only the start is compared, because the added sections come after it.
  EXPECT_EQ(text.substr(0, want.size()), want) << text;
  // The sections the old file lacked follow, whole.
  for (const char* added : {"\n[pad]\nleft = dpleft\n", "\n[display]\nmode = ask\nwindow_scale = fit\n",
                            "\n[general]\nlanguage = system\n"})
    EXPECT_NE(text.find(added), std::string::npos) << added << " in\n" << text;
  std::vector<std::string> warnings;
  // The rewritten file reads back as s, because Shft was replaced.
  EXPECT_EQ(readSettings(text, "again", warnings), s);
  ASSERT_EQ(warnings.size(), 1u);  // only the line that is no setting
  EXPECT_NE(warnings[0].find("what is this"), std::string::npos);
}

// from is checked only for Moved and LastOne; the other kinds leave it unused.
struct BindCase {
  const char* name;
  Action action;
  int key;
  BindOutcome::Kind kind;
  Action from;
  std::vector<int> turnAfter;  // the turn keys afterwards
};

class BindKey : public testing::TestWithParam<BindCase> {};

TEST_P(BindKey, FollowsTheRules) {
  const BindCase& c = GetParam();
  Bindings b = defaultKeys();
  // bindTo changes b in place and reports what it did.
  const BindOutcome got = bindTo(b, Device::Keyboard, c.action, c.key);
  EXPECT_EQ(got.kind, c.kind);
  if (c.kind == BindOutcome::Moved || c.kind == BindOutcome::LastOne) {
    EXPECT_EQ(got.from, c.from);
  }
  EXPECT_EQ(b[int(Action::Turn)], c.turnAfter);
  // No bind may leave an action without a key.
  for (const auto& keys : b) EXPECT_FALSE(keys.empty());
}

// Added puts the key first; Moved takes it from its old action, here Z from turn; AlreadyThere and
// Reserved change nothing; LastOne refuses to take an action's only key, and from names that
// action: Enter is pause's only key.
const BindCase BindCases[] = {
    {"FreeKeyIsAddedFirst",
     Action::Turn,
     Key::W,
     BindOutcome::Added,
     Action::Left,
     {Key::W, Key::Z, Key::Space, Key::X, Key::C, Key::A, Key::Up}},
    {"BoundKeyMovesHere",
     Action::Left,
     Key::Z,
     BindOutcome::Moved,
     Action::Turn,
     {Key::Space, Key::X, Key::C, Key::A, Key::Up}},
    {"AlreadyThere",
     Action::Turn,
     Key::Space,
     BindOutcome::AlreadyThere,
     Action::Left,
     {Key::Z, Key::Space, Key::X, Key::C, Key::A, Key::Up}},
    {"EscapeIsTheGames",
     Action::Turn,
     Key::Escape,
     BindOutcome::Reserved,
     Action::Left,
     {Key::Z, Key::Space, Key::X, Key::C, Key::A, Key::Up}},
    {"F11IsTheGames",
     Action::Pause,
     Key::F11,
     BindOutcome::Reserved,
     Action::Left,
     {Key::Z, Key::Space, Key::X, Key::C, Key::A, Key::Up}},
    {"TheLastKeyStays",
     Action::Turn,
     Key::Enter,
     BindOutcome::LastOne,
     Action::Pause,
     {Key::Z, Key::Space, Key::X, Key::C, Key::A, Key::Up}},
    // The Up arrow is up's only key: it cannot leave it, not even for turn's sake.
    {"UpArrowIsUpsLast",
     Action::Left,
     Key::Up,
     BindOutcome::LastOne,
     Action::Up,
     {Key::Z, Key::Space, Key::X, Key::C, Key::A, Key::Up}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BindKey, testing::ValuesIn(BindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BindKey, AFullActionLetsItsOldestGoAndTheLastKeyCannotBeRemoved) {
  Bindings b = defaultKeys();
  // Q, W and D are bound to nothing by default, so each is added at the front.
  for (int key : {Key::Q, Key::W, Key::D}) bindTo(b, Device::Keyboard, Action::Turn, key);
  // Six default keys plus three make nine; only the oldest, Up, goes, leaving D, W, Q, Z, Space,
  // X, C, A, so this passes only if MaxBindings is 8.
  ASSERT_EQ(b[int(Action::Turn)].size(), MaxBindings);
  EXPECT_EQ(b[int(Action::Turn)].front(), Key::D);
  EXPECT_EQ(b[int(Action::Turn)].back(), Key::A);  // Up went: the oldest
  // The newest key is the first listed: Left goes and Pad4 stays.
  EXPECT_TRUE(unbindNewest(b, Action::Left));
  EXPECT_EQ(b[int(Action::Left)], std::vector<int>{Key::Pad4});
  // Pad4 is now left's only key, so it stays and false is returned.
  EXPECT_FALSE(unbindNewest(b, Action::Left));
  EXPECT_EQ(b[int(Action::Left)], std::vector<int>{Key::Pad4});
  // On the pad, Guide is reserved just as Escape and F11 are on the keyboard.
  EXPECT_EQ(bindTo(b, Device::Pad, Action::Turn, Pad::Guide).kind, BindOutcome::Reserved);
}

class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    Platform::Fake::reset();
    // The process id keeps concurrent runs apart, and removing the folder first lets each test
    // start from nothing.
    dir = fs::temp_directory_path() / ("ostrel_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(SettingsFileTest, AMissingFileGivesTheDefaultsAndIsMadeWithItsFolderOnSaving) {
  SettingsFile file;
  // The folders deep and ostrel do not exist yet, so save must create them.
  const fs::path path = dir / "deep" / "ostrel" / "settings.ini";
  file.open(path.string());
  EXPECT_FALSE(file.existed());
  EXPECT_EQ(file.settings(), Settings{});
  Settings s;
  s.effectsVolume = 3;
  ASSERT_TRUE(file.save(s));
  SettingsFile again;
  again.open(path.string());
  EXPECT_TRUE(again.existed());
  EXPECT_EQ(again.settings(), s);
}

TEST_F(SettingsFileTest, AnUnwritablePlaceSaysSoOnceAndKeepsTheSettingsInUse) {
  fs::create_directories(dir);
  // A plain file where a folder is needed makes every save fail.
  std::ofstream(dir / "file") << "not a folder";
  SettingsFile file;
  file.open((dir / "file" / "settings.ini").string());
  Settings s;
  s.musicVolume = 1;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(file.save(s));
  s.musicVolume = 2;
  EXPECT_FALSE(file.save(s));
  const std::string said = testing::internal::GetCapturedStderr();
  // find equal to rfind means the message appears no more than once over both failed saves; the
  // next check makes sure it appears at all.
  EXPECT_EQ(said.find("settings are not kept"), said.rfind("settings are not kept")) << said;
  EXPECT_NE(said.find("settings are not kept"), std::string::npos) << said;
  // The settings in use follow the last save even though nothing was written.
  EXPECT_EQ(file.settings().musicVolume, 2);
}

TEST_F(SettingsFileTest, AnUnreadableValueIsOneLineOnStandardErrorAndTheRestIsRead) {
  fs::create_directories(dir);
  const fs::path path = dir / "settings.ini";
  std::ofstream(path) << "[sound]\nmusic = 42\neffects = 4\n";
  SettingsFile file;
  testing::internal::CaptureStderr();
  file.open(path.string());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "ostrel: " + path.string() +
                      ":2: music = '42': not a volume from 0 to 10; the default is used\n");
  // Music falls back to its default of 10, while effects on the next line is still read.
  EXPECT_EQ(file.settings().musicVolume, 10);
  EXPECT_EQ(file.settings().effectsVolume, 4);
  // Saving the same settings leaves the file as the player wrote it.
  EXPECT_TRUE(file.save(file.settings()));
  EXPECT_EQ(read(path), "[sound]\nmusic = 42\neffects = 4\n");
}

TEST_F(SettingsFileTest, NoPathNeverWrites) {
  SettingsFile file;
  // An empty path means there is no file to read or write.
  file.open("");
  Settings s;
  s.musicVolume = 0;
  EXPECT_FALSE(file.save(s));
  EXPECT_EQ(file.settings().musicVolume, 0);  // in use all the same
}

}  // namespace
}  // namespace Ostrel
