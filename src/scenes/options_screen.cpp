// The options screen: its rows, the keys and the mouse that work it, binding keys and pad buttons,
// and putting the settings into effect at once.
#include "scenes/options_screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "core/colours.h"
#include "input/bindings.h"
#include "input/controller.h"
#include "platform/json.h"
#include "platform/platform.h"
#include "scenes/app_state.h"
#include "textres/exceptions.h"
#include "textres/format.h"
#include "textres/languages.h"
#include "textres/text_table.h"

namespace Ostrel {

namespace {

using namespace Platform;

// The panel and its rows (logical pixels).
constexpr int PanelLeft = 120, PanelTop = 40, PanelRight = 1246, PanelBottom = 748;
constexpr int PanelAlpha = 176;  // the scenery still shows through
constexpr int HeadingSize = 40, HeadingY = 56;
constexpr int RowSize = 24;
constexpr int FirstRowY = 130;
constexpr int RowSpacing = 34;
constexpr int TableGap = 40;  // the action table stands below the first rows, under its heading
constexpr int LabelX = 170, ValueX = 520, PadX = 900;
constexpr int HighlightLeft = 150, HighlightRight = 1216, HighlightAbove = 4, HighlightHeight = 32;
constexpr int HighlightAlpha = 64, CellAlpha = 96;
constexpr int VolumeBoxWidth = 26, VolumeBoxGap = 4, VolumeBoxHeight = 20, VolumeBoxDrop = 3;
constexpr int MessageY = 664, HelpY = 704, HelpSize = 18;
constexpr int Opaque = 255;
constexpr Colour Dim = rgb(150, 150, 150);
constexpr Colour BoxOff = rgb(70, 70, 70);

// The back button of the pad answers through the controller's button 10 (joypad button 7).
constexpr int PadBackButton = 10;
// Keys that take a row's newest binding away.
constexpr int Backspace = 14, Delete = 211;

using Row = OptionsScreen::Row;
using Column = OptionsScreen::Column;
using Message = OptionsScreen::Message;

// The rows of actions, in the order the table shows them.
constexpr Row FirstActionRow = Row::Left, LastActionRow = Row::Pause;
// Relies on the action rows standing together in the Row enum, from Left to Pause.
bool actionRow(Row row) {
  return row >= FirstActionRow && row <= LastActionRow;
}
// Row::Left gives action 0 and Row::Right action 1, so the action rows must keep the order of
// Action.
Action actionOf(Row row) {
  return Action(int32_t(row) - int32_t(FirstActionRow));
}

// Indexed by int(row), so this order must follow the Row enum.
constexpr const char* RowTexts[OptionsScreen::RowCount] = {
    "OPT_MUSIC", "OPT_EFFECTS",    "OPT_DISPLAY",   "OPT_WINDOW_SIZE", "OPT_LANGUAGE",
    "OPT_LEFT",  "OPT_RIGHT",      "OPT_DOWN",      "OPT_TURN",        "OPT_UP",
    "OPT_PAUSE", "OPT_RESET_KEYS", "OPT_RESET_PAD", "OPT_BACK"};
// Indexed by int(settings.display); its three entries match the wrap over 3 in change.
constexpr const char* DisplayTexts[] = {"OPT_ASK", "OPT_WINDOW", "OPT_FULL_SCREEN"};

// The pad's buttons as a player reads them on the screen.
constexpr const char* PadLabels[Pad::ButtonCount] = {
    "A",       "B",  "X",  "Y",        "Back",       "Guide",      "Start",      "L stick",
    "R stick", "LB", "RB", "D-pad up", "D-pad down", "D-pad left", "D-pad right"};

// Music (0) stands at 130; Left (5) at 130 + 170 + 40 = 340; ResetKeys (11) at 130 + 374 + 40 + 17
// = 561, half a row below the table.
int rowY(Row row) {
  const int i = int(row);
  return FirstRowY + RowSpacing * i + (actionRow(row) || row > LastActionRow ? TableGap : 0) +
         (row > LastActionRow ? RowSpacing / 2 : 0);
}
// One row above Left: 340 - 34 = 306.
int tableHeadingY() {
  return rowY(FirstActionRow) - RowSpacing;
}

// A text with its "%s" filled in order; the texts come from a file, so no printf reads them.
std::string fill(const char* format, std::initializer_list<std::string> args) {
  std::string out;
  auto arg = args.begin();
  for (const char* p = format; *p; ++p) {
    // Spare "%s" beyond the arguments are copied as they stand: fill("%s to %s", {"A"}) gives "A
    // to %s". A lone '%' at the end stops at the terminator, since p[1] is then '\0'.
    if (p[0] == '%' && p[1] == 's' && arg != args.end()) {
      out += *arg++;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

std::string keyLabel(Device device, int code) {
  // A pad code outside the label table shows "?"; a key with no name shows its number, as "#300".
  if (device == Device::Pad) return code >= 0 && code < Pad::ButtonCount ? PadLabels[code] : "?";
  const std::string_view name = keyName(code);
  return name.empty() ? "#" + std::to_string(code) : std::string(name);
}

std::string listLabel(Device device, const std::vector<int>& codes) {
  std::string text;
  // Codes joined with ", "; an empty list gives an empty string.
  for (int code : codes) text += (text.empty() ? "" : ", ") + keyLabel(device, code);
  return text;
}

const char* languageLabel(const std::string& code) {
  // An empty code means the system's language, and so does a code no language matches: both show
  // OPT_SYSTEM.
  const Language* language = code.empty() ? nullptr : FindLanguage(code);
  return language ? language->name.data() : LookupText("OPT_SYSTEM");
}

void drawLine(int x, int y, std::string_view text, Colour colour) {
  drawText(x, y, text, colour, Black);
}

// The blend goes back to none at full opacity, so later drawing is unaffected.
void box(int x1, int y1, int x2, int y2, Colour colour, int alpha) {
  setBlendMode(Blend::Alpha, alpha);
  drawBox(x1, y1, x2, y2, colour, true);
  setBlendMode(Blend::None, Opaque);
}

int wrap(int value, int count) {
  // C++ % keeps the sign of a negative value; adding count first gives wrap(-1, 14) = 13.
  return (value % count + count) % count;
}

}  // namespace

// Volumes and bindings only; the display and the language have their own functions.
void applySettings(const Settings& s) {
  setVolumeLevels(s.musicVolume, s.effectsVolume);
  applyKeys(s.keys);
  applyPad(s.pad);
}

void applyDisplay(const Settings& s) {
  // Ask leaves the full-screen state as it is; the window scale is applied in every mode.
  if (s.display != DisplayMode::Ask) setFullScreen(s.display == DisplayMode::FullScreen);
  setWindowScale(s.windowScale);
}

void useLanguage(const std::string& code) {
  try {
    // An empty code loads the user's system language.
    LoadLanguage(code.empty() ? userLanguage() : code);
  } catch (const exceptf&) {
    // The English file was read at start; should it be gone now, the keys show instead.
  }
  // Refreshed after every attempt, loaded or not, from whatever table is now in use.
  setWindowTitle(LookupText("GAME_TITLE"));
  setAnswerLabels(LookupText("ANSWER_YES"), LookupText("ANSWER_NO"));
}

OptionsScreen::OptionsScreen(AppState& app, int cursorSound, int decisionSound)
    : app(app), cursorSound(cursorSound), decisionSound(decisionSound) {}

// The screen edits a copy of the saved settings; close writes it back.
void OptionsScreen::open() {
  open_ = true;
  settings = TheSettingsFile().settings();
  row = Row::Music;
  column = Column::Keyboard;
  binding = false;
  settling = true;  // the key that opened the screen is still down
  message = Message::None;
  windowScales = largestWindowScale();
  // Presses and mouse movement waiting from before the screen opened are thrown away, so the key
  // that opened it chooses nothing.
  takeKeyPress();
  takePadPress();
  takeMouse();
  setMouseVisible(true);
}

// True once after a language change, then false until the next one.
bool OptionsScreen::takeLanguageChange() {
  return std::exchange(languageChanged, false);
}

void OptionsScreen::update() {
  if (!open_) return;
  app.controller->update();
  // Escape belongs to this screen while it is open: it goes back instead of asking to quit.
  app.escapeTaken = true;
  // Both presses are taken every frame, so a press never waits over into a later frame.
  const int key = takeKeyPress();
  const int button = takePadPress();
  // While binding, the mouse is left unread and only the key or button press counts.
  if (binding) {
    readBinding(key, button);
    return;
  }
  const MouseReading mouse = takeMouse();
  if (mouse.moved || mouse.leftClick || mouse.rightClick) {
    Column at = column;
    // rowAt changes at only for action rows; elsewhere the column stays as it was.
    const int hovered = rowAt(mouse.x, mouse.y, at);
    if (hovered >= 0 && (Row(hovered) != row || at != column)) {
      row = Row(hovered);
      column = at;
    }
    if (hovered >= 0 && mouse.leftClick) {
      // Rows up to Language carry a value the click sets; every other row acts as if chosen.
      if (row <= Row::Language)
        clickValue(mouse.x);
      else
        activate();
      return;
    }
    if (hovered >= 0 && mouse.rightClick) {
      // Takes the newest binding of the row's column away; when unbindNewest answers false the
      // message becomes KeptOne. On value rows a right click steps the value down by one.
      if (actionRow(row))
        message = unbindNewest(column == Column::Keyboard ? settings.keys : settings.pad, actionOf(row))
                      ? Message::None
                      : Message::KeptOne;
      else if (row <= Row::Language)
        change(-1);
      applyKeysNow();
      return;
    }
  }
  // The wheel steps the current row's value, including a row the mouse has just moved to.
  if (mouse.wheel != 0 && row <= Row::Language) change(mouse.wheel > 0 ? 1 : -1);
  // Closing also saves the settings and hides the mouse.
  if (key == Key::Escape || app.controller->button(PadBackButton).isPressed()) {
    close();
    return;
  }
  // Raw key codes 14 and 211 act here as Backspace and Delete, only on action rows.
  if ((key == Backspace || key == Delete) && actionRow(row)) {
    message = unbindNewest(column == Column::Keyboard ? settings.keys : settings.pad, actionOf(row))
                  ? Message::None
                  : Message::KeptOne;
    applyKeysNow();
    return;
  }
  readInput();
}

void OptionsScreen::readInput() {
  CtrlrKeyPad& c = *app.controller;
  // A key just bound still reads as pressed: nothing is read until every key is up.
  if (settling) {
    // Settling ends only on a frame where no input at all is down.
    settling = c.inputWord() != 0;
    return;
  }
  if (c.downPressed()) {
    // The rows wrap around: down from Back goes to Music, up from Music goes to Back.
    row = Row(wrap(int(row) + 1, RowCount));
    playSound(cursorSound);
  } else if (c.upPressed()) {
    row = Row(wrap(int(row) - 1, RowCount));
    playSound(cursorSound);
  } else if (c.leftRepeated()) {
    change(-1);
  } else if (c.rightRepeated()) {
    change(1);
  } else if (c.decidePressed() || c.pausePressed()) {
    activate();
  }
}

void OptionsScreen::change(int step) {
  switch (row) {
    case Row::Music:
      settings.musicVolume = std::clamp(settings.musicVolume + step, 0, FullVolumeLevel);
      break;
    case Row::Effects:
      settings.effectsVolume = std::clamp(settings.effectsVolume + step, 0, FullVolumeLevel);
      break;
    case Row::Display:
      // The three modes cycle in DisplayTexts order, and the change shows at once.
      settings.display = DisplayMode(wrap(int(settings.display) + step, 3));
      applyDisplay(settings);
      break;
    case Row::WindowSize:
      // Only the multiples the screen holds (a file may name a bigger one: it counts as fitted).
      settings.windowScale = wrap(std::min(settings.windowScale, windowScales) + step, windowScales + 1);
      applyDisplay(settings);
      break;
    case Row::Language: {
      const auto languages = Languages();
      // Place 0 is the system language (an empty code) and places 1 to n are the list; a setting
      // that matches no code counts as place 0.
      const int count = int(languages.size()) + 1;  // the system's first
      int now = 0;
      for (int i = 0; i < count - 1; ++i)
        if (settings.language == languages[std::size_t(i)].code) now = i + 1;
      const int next = wrap(now + step, count);
      settings.language = next == 0 ? "" : std::string(languages[std::size_t(next - 1)].code);
      useLanguage(settings.language);
      languageChanged = true;
      break;
    }
    default:
      // On action rows, left and right switch between the keyboard and pad columns; ResetKeys,
      // ResetPad and Back change nothing here.
      if (actionRow(row)) column = column == Column::Keyboard ? Column::Pad : Column::Keyboard;
      break;
  }
  // The volumes are applied after every change, whatever the row.
  setVolumeLevels(settings.musicVolume, settings.effectsVolume);
  // The effects' volume is heard as it is set.
  playSound(row == Row::Effects ? decisionSound : cursorSound);
}

void OptionsScreen::clickValue(int x) {
  if (row == Row::Music || row == Row::Effects) {
    // Boxes stand 30 pixels apart from x 520: a click at x 580 gives 60 / 30 + 1 = 3. Far left of
    // ValueX the level goes negative and is clamped to 0. A click on the current level steps by 0
    // but still plays the sound.
    const int level = std::clamp((x - ValueX) / (VolumeBoxWidth + VolumeBoxGap) + 1, 0, FullVolumeLevel);
    int& volume = row == Row::Music ? settings.musicVolume : settings.effectsVolume;
    change(level - volume);
  } else {
    change(1);
  }
}

void OptionsScreen::activate() {
  playSound(decisionSound);
  message = Message::None;
  if (actionRow(row)) {
    // From here on, presses go to readBinding until it ends the binding.
    binding = true;
    message = column == Column::Keyboard ? Message::PressKey : Message::PressButton;
    takeKeyPress();  // the key that chose the row is no answer
    takePadPress();
  } else if (row == Row::ResetKeys || row == Row::ResetPad) {
    (row == Row::ResetKeys ? settings.keys : settings.pad) =
        row == Row::ResetKeys ? defaultKeys() : defaultPad();
    message = Message::Reset;
    applyKeysNow();
  } else if (row == Row::Back) {
    close();
  } else {
    // Value rows (Music to Language) step forward by one.
    change(1);
  }
}

void OptionsScreen::readBinding(int key, int button) {
  const Device device = column == Column::Keyboard ? Device::Keyboard : Device::Pad;
  int code = -1;
  // Escape cancels for either device, and the pad's Back only in the pad column, so that button
  // cannot be bound here. Settling keeps the cancelling press from being read as a move.
  if (key == Key::Escape || (device == Device::Pad && button == Pad::Back)) {
    binding = false;
    message = Message::None;
    settling = true;
    return;
  }
  if (device == Device::Keyboard) code = key;
  if (device == Device::Pad) code = button;
  // A negative code means no press of this device yet: binding goes on next frame.
  if (code < 0) return;
  binding = false;
  settling = true;
  const Action action = actionOf(row);
  const BindOutcome outcome =
      bindTo(device == Device::Keyboard ? settings.keys : settings.pad, device, action, code);
  messageSubject = keyLabel(device, code);
  // The message names the action the outcome reports; for an added or already present code it
  // names the row's own action instead.
  messageOther = outcome.from;
  switch (outcome.kind) {
    case BindOutcome::Added:
    case BindOutcome::AlreadyThere:
      message = Message::Added;
      messageOther = action;
      break;
    case BindOutcome::Moved:
      message = Message::Moved;
      break;
    case BindOutcome::Reserved:
      message = Message::Reserved;
      break;
    case BindOutcome::LastOne:
      message = Message::LastOne;
      break;
  }
  // The new bindings take effect at once, before the screen closes.
  applyKeysNow();
  playSound(decisionSound);
}

void OptionsScreen::applyKeysNow() {
  applyKeys(settings.keys);
  applyPad(settings.pad);
}

// Every close writes the settings file, changed or not.
void OptionsScreen::close() {
  open_ = false;
  binding = false;
  playSound(cursorSound);
  TheSettingsFile().save(settings);
  setMouseVisible(false);
}

int OptionsScreen::rowAt(int x, int y, Column& at) const {
  // Each row answers from 4 pixels above its y to 28 below; with rows 34 apart, the 2-pixel gap
  // between two rows answers -1.
  if (x < HighlightLeft || x >= HighlightRight) return -1;
  for (int i = 0; i < RowCount; ++i) {
    const int top = rowY(Row(i)) - HighlightAbove;
    if (y >= top && y < top + HighlightHeight) {
      // The pad column begins at x 900.
      if (actionRow(Row(i))) at = x >= PadX ? Column::Pad : Column::Keyboard;
      return i;
    }
  }
  return -1;
}

void OptionsScreen::draw() const {
  if (!open_) return;
  box(PanelLeft, PanelTop, PanelRight, PanelBottom, Black, PanelAlpha);
  setFontType(FontEdged);
  setFontSize(HeadingSize);
  const char* heading = LookupText("OPTIONS");
  drawLine((ScreenWidth - textWidth(heading)) / 2, HeadingY, heading, PaleYellow);

  setFontSize(RowSize);
  const int y0 = rowY(row) - HighlightAbove;
  box(HighlightLeft, y0, HighlightRight, y0 + HighlightHeight, White, HighlightAlpha);
  if (actionRow(row)) {
    // The chosen cell spans x 512 to 884 for the keyboard, 892 to 1216 for the pad, and turns pale
    // yellow while a binding is awaited.
    const int left = column == Column::Keyboard ? ValueX - 8 : PadX - 8;
    const int right = column == Column::Keyboard ? PadX - 16 : HighlightRight;
    box(left, y0, right, y0 + HighlightHeight, binding ? PaleYellow : White, CellAlpha);
  }

  drawLine(ValueX, tableHeadingY(), LookupText("OPT_KEYBOARD"), Dim);
  drawLine(PadX, tableHeadingY(), LookupText("OPT_PAD"), Dim);
  for (int i = 0; i < RowCount; ++i) {
    const Row r = Row(i);
    const int y = rowY(r);
    const Colour colour = r == row ? PaleYellow : White;
    drawLine(LabelX, y, LookupText(RowTexts[i]), colour);
    if (r == Row::Music || r == Row::Effects) {
      const int level = r == Row::Music ? settings.musicVolume : settings.effectsVolume;
      // FullVolumeLevel boxes 30 pixels apart, filled up to the level, with the level's number 12
      // pixels past the last one.
      for (int b = 0; b < FullVolumeLevel; ++b) {
        const int x = ValueX + b * (VolumeBoxWidth + VolumeBoxGap);
        drawBox(x, y + VolumeBoxDrop, x + VolumeBoxWidth, y + VolumeBoxDrop + VolumeBoxHeight,
                b < level ? colour : BoxOff, true);
      }
      drawLine(ValueX + FullVolumeLevel * (VolumeBoxWidth + VolumeBoxGap) + 12, y, std::to_string(level),
               colour);
    } else if (r == Row::Display) {
      drawLine(ValueX, y, LookupText(DisplayTexts[int(settings.display)]), colour);
    } else if (r == Row::WindowSize) {
      // Scale 0 shows the fit text; any other scale shows the multiple and the window size it
      // gives.
      const std::string size = settings.windowScale == 0
                                   ? std::string(LookupText("OPT_FIT"))
                                   : std::to_string(settings.windowScale) + " x  (" +
                                         std::to_string(ScreenWidth * settings.windowScale) + " x " +
                                         std::to_string(ScreenHeight * settings.windowScale) + ")";
      // Dimmed in full screen, where the window size has no effect.
      drawLine(ValueX, y, size, settings.display == DisplayMode::FullScreen ? Dim : colour);
    } else if (r == Row::Language) {
      drawLine(ValueX, y, languageLabel(settings.language), colour);
    } else if (actionRow(r)) {
      drawLine(ValueX, y, listLabel(Device::Keyboard, settings.keys[std::size_t(actionOf(r))]), colour);
      drawLine(PadX, y, listLabel(Device::Pad, settings.pad[std::size_t(actionOf(r))]), colour);
    }
  }

  std::string line;
  // Empty on rows that bind no action.
  const std::string action = actionRow(row) ? LookupText(RowTexts[int(row)]) : "";
  // Worked out on every draw, though only messages that name another action use it.
  const std::string other = LookupText(RowTexts[int(FirstActionRow) + int(messageOther)]);
  switch (message) {
    case Message::PressKey:
      line = fill(LookupText("OPT_PRESS_KEY"), {action});
      break;
    case Message::PressButton:
      line = fill(LookupText("OPT_PRESS_BUTTON"), {action});
      break;
    case Message::Added:
      line = fill(LookupText("OPT_ADDED"), {messageSubject, other});
      break;
    case Message::Moved:
      line = fill(LookupText("OPT_MOVED"), {messageSubject, other});
      break;
    case Message::Reserved:
      line = fill(LookupText("OPT_RESERVED"), {messageSubject});
      break;
    case Message::LastOne:
      line = fill(LookupText("OPT_LAST_ONE"), {messageSubject, other});
      break;
    case Message::KeptOne:
      line = LookupText("OPT_KEPT_ONE");
      break;
    case Message::Reset:
      line = LookupText("OPT_RESET");
      break;
    case Message::None:
      break;
  }
  // No line is drawn when the message is None.
  if (!line.empty()) drawLine((ScreenWidth - textWidth(line)) / 2, MessageY, line, PaleYellow);
  setFontSize(HelpSize);
  const char* help = LookupText("OPT_HELP");
  drawLine((ScreenWidth - textWidth(help)) / 2, HelpY, help, Dim);
}

std::string OptionsScreen::dumpFields() const {
  Json::Members d;
  d.add("row", int32_t(row)).add("column", int32_t(column)).add("binding", binding);
  d.add("message", int32_t(message))
      .add("music", settings.musicVolume)
      .add("effects", settings.effectsVolume);
  d.add("display", int32_t(settings.display)).add("windowScale", settings.windowScale);
  d.text("language", settings.language);
  Json::Members keys, pad;
  // The bindings are dumped as the same labels the table shows, one member for each action.
  for (int a = 0; a < ActionCount; ++a) {
    keys.text(ActionNames[a], listLabel(Device::Keyboard, settings.keys[a]));
    pad.text(ActionNames[a], listLabel(Device::Pad, settings.pad[a]));
  }
  return d.object("keys", keys).object("pad", pad).str();
}

}  // namespace Ostrel
