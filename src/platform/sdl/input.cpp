// Keyboard and joypad: PC scan codes over SDL's scancodes, the keys bound to each bit of the input
// word, the first game controller as joypad 1, and presses latched until the game reads them.
#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/harness/recording.h"
#include "platform/harness/script.h"
#include "platform/sdl/backend.h"
#include "platform/sdl/sdl_state.h"

namespace Ostrel::Platform::Sdl {
namespace {

struct KeyInfo {
  SDL_Scancode sdl;
  int code;  // PC scan code, with 0x80 added for the extended keys
};

// The SDL scancode of every key the game or a script can name (the script's names are the
// harness's). The codes are those of the PC keyboard as DirectInput numbers them, which is how the
// game names keys.
// clang-format off
constexpr KeyInfo Keys[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2}, {SDL_SCANCODE_2, 3}, {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5}, {SDL_SCANCODE_5, 6}, {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8}, {SDL_SCANCODE_8, 9}, {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12}, {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14}, {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16}, {SDL_SCANCODE_W, 17}, {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19}, {SDL_SCANCODE_T, 20}, {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22}, {SDL_SCANCODE_I, 23}, {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26}, {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30}, {SDL_SCANCODE_S, 31}, {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33}, {SDL_SCANCODE_G, 34}, {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36}, {SDL_SCANCODE_K, 37}, {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39}, {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41}, {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44}, {SDL_SCANCODE_X, 45}, {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47}, {SDL_SCANCODE_B, 48}, {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51}, {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53}, {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57}, {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62}, {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66}, {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80}, {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87}, {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_INTERNATIONAL2, 112},
    {SDL_SCANCODE_INTERNATIONAL1, 115}, {SDL_SCANCODE_INTERNATIONAL4, 121},
    {SDL_SCANCODE_INTERNATIONAL5, 123}, {SDL_SCANCODE_INTERNATIONAL3, 125},
    {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_RALT, 184}, {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199}, {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201}, {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208}, {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210}, {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219}, {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
};
// clang-format on

constexpr int KeyCodes = 256;
constexpr int WordBits = 32;
constexpr int KeysPerBit = MaxKeysPerBit;
constexpr int NoKey = -1;

// The keys each bit of the input word starts with, before the game rebinds any.
struct DefaultBinding {
  uint32_t bit;
  int keys[KeysPerBit];
};
constexpr DefaultBinding DefaultBindings[] = {
    {0x1, {208, 80, NoKey, NoKey}},       // Down arrow, pad 2
    {0x2, {203, 75, NoKey, NoKey}},       // Left arrow, pad 4
    {0x4, {205, 77, NoKey, NoKey}},       // Right arrow, pad 6
    {0x8, {200, 72, NoKey, NoKey}},       // Up arrow, pad 8
    {0x10, {44, NoKey, NoKey, NoKey}},    // Z
    {0x20, {45, NoKey, NoKey, NoKey}},    // X
    {0x40, {46, NoKey, NoKey, NoKey}},    // C
    {0x80, {30, NoKey, NoKey, NoKey}},    // A
    {0x100, {31, NoKey, NoKey, NoKey}},   // S
    {0x200, {32, NoKey, NoKey, NoKey}},   // D
    {0x400, {16, NoKey, NoKey, NoKey}},   // Q
    {0x800, {17, NoKey, NoKey, NoKey}},   // W
    {0x1000, {1, NoKey, NoKey, NoKey}},   // Escape
    {0x2000, {57, NoKey, NoKey, NoKey}},  // Space
};

// Joypad bits: the four directions, then button n at 0x10 << (n - 1).
constexpr uint32_t PadDown = 0x1, PadLeft = 0x2, PadRight = 0x4, PadUp = 0x8;
constexpr uint32_t buttonBit(int n) {
  return 0x10u << (n - 1);
}

// SDL's controller buttons as joypad buttons 1-10: the face buttons, shoulders, Back, Start and
// the stick presses, in the order a pad's own numbering usually has them.
constexpr struct {
  SDL_GameControllerButton button;
  int number;
} PadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, 1},
    {SDL_CONTROLLER_BUTTON_B, 2},
    {SDL_CONTROLLER_BUTTON_X, 3},
    {SDL_CONTROLLER_BUTTON_Y, 4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 5},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 6},
    {SDL_CONTROLLER_BUTTON_BACK, 7},
    {SDL_CONTROLLER_BUTTON_START, 8},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 9},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 10},
};

// How far the stick must lean before it counts as a direction (of 32767): a resting stick that
// drifts a little must not move the piece.
constexpr int StickDeadZone = 12000;

// The input-word bit each pad button sets before the player binds any.
uint32_t defaultPadBit(int button) {
  switch (button) {
    case Pad::DPadDown:
      return PadDown;
    case Pad::DPadLeft:
      return PadLeft;
    case Pad::DPadRight:
      return PadRight;
    case Pad::DPadUp:
      return PadUp;
    default:
      for (const auto& b : PadButtons)
        if (int(b.button) == button) return buttonBit(b.number);
      return 0;
  }
}

struct Input {
  std::array<std::array<int, KeysPerBit>, WordBits> bindings;
  std::array<uint32_t, Pad::ButtonCount> padBits{};  // the bit each pad button sets
  std::array<SDL_Scancode, KeyCodes> sdlOf{};        // PC scan code -> SDL scancode
  std::array<int, SDL_NUM_SCANCODES> pcOf{};         // SDL scancode -> PC scan code, or NoKey
  std::vector<SDL_GameController*> pads;             // in the order they were connected
  bool enterTakenByWindow = false;                   // the Enter of Alt+Enter is not a game key
  PressLatch keyLatch;                               // for keyDown, by PC scan code
  PressLatch wordLatch;                              // for inputWord, by bit number
  std::bitset<KeyCodes> keptUp;                      // pressed to answer a question, not yet let go
  uint32_t padKeptUp = 0;
  bool focusLost = false;                // the player turned away since the game last asked
  int keyPress = NoKey;                  // the last key that went down, for choosing a binding
  int padPress = -1;                     // the last pad button that went down
  std::bitset<KeyCodes> scriptKeysSeen;  // the script's keys held at the last look
  MouseReading mouse;

  void setDefaultPadBits() {
    for (int b = 0; b < Pad::ButtonCount; ++b) padBits[std::size_t(b)] = defaultPadBit(b);
  }

  void setDefaultBindings() {
    for (auto& keys : bindings) keys.fill(NoKey);
    for (const auto& d : DefaultBindings)
      std::copy(std::begin(d.keys), std::end(d.keys), bindings[std::countr_zero(d.bit)].begin());
  }

  Input() {
    setDefaultBindings();
    setDefaultPadBits();
    sdlOf.fill(SDL_SCANCODE_UNKNOWN);
    pcOf.fill(NoKey);
    for (const auto& k : Keys) {
      if (sdlOf[k.code] == SDL_SCANCODE_UNKNOWN) sdlOf[k.code] = k.sdl;
      if (pcOf[k.sdl] == NoKey) pcOf[k.sdl] = k.code;
    }
  }
};

Input& input() {
  static Input in;
  return in;
}

bool realKeyDown(int scanCode) {
  auto& in = input();
  const SDL_Scancode sdl = in.sdlOf[scanCode];
  if (sdl == SDL_SCANCODE_UNKNOWN || in.keptUp[std::size_t(scanCode)]) return false;
  if (sdl == SDL_SCANCODE_RETURN && in.enterTakenByWindow) return false;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  return state && sdl < count && state[sdl];
}

// Whether a key is held as the game sees it, before any latch.
bool heldKey(int scanCode) {
  return scriptedRun() ? Harness::scriptKeyDown(scanCode) : realKeyDown(scanCode);
}

// The bits of the input word whose keys are held.
uint32_t keyboardWord() {
  uint32_t word = 0;
  const auto& in = input();
  for (int bit = 0; bit < WordBits; ++bit)
    for (int key : in.bindings[bit])
      if (key != NoKey && heldKey(key)) word |= 1u << bit;
  return word;
}

uint32_t joypadWord() {
  auto& in = input();
  if (in.pads.empty()) return 0;
  SDL_GameController* pad = in.pads.front();
  uint32_t word = 0;
  const int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
  const int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
  if (y > StickDeadZone) word |= PadDown;
  if (x < -StickDeadZone) word |= PadLeft;
  if (x > StickDeadZone) word |= PadRight;
  if (y < -StickDeadZone) word |= PadUp;
  for (int b = 0; b < Pad::ButtonCount; ++b)
    if (SDL_GameControllerGetButton(pad, SDL_GameControllerButton(b))) word |= in.padBits[std::size_t(b)];
  return word & ~in.padKeptUp;
}

// A key went down: latched for keyDown and for every bit it is bound to.
void latchKey(int code) {
  auto& in = input();
  in.keyLatch.press(code);
  for (int bit = 0; bit < WordBits; ++bit)
    for (int key : in.bindings[bit])
      if (key == code) in.wordLatch.press(bit);
}

void addPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  auto& pads = input().pads;
  // The same pad can be announced both at start-up and by its added event.
  if (std::find(pads.begin(), pads.end(), pad) == pads.end())
    pads.push_back(pad);
  else
    SDL_GameControllerClose(pad);
}

void removePad(SDL_JoystickID id) {
  auto& pads = input().pads;
  for (auto it = pads.begin(); it != pads.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == id) {
      SDL_GameControllerClose(*it);
      pads.erase(it);
      return;
    }
  }
}

}  // namespace

void resetKeyBindings() {
  input().setDefaultBindings();
}

void openJoypads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no joypads, keyboard only
  for (int i = 0; i < SDL_NumJoysticks(); ++i) addPad(i);
}

void closeJoypads() {
  for (auto* pad : input().pads) SDL_GameControllerClose(pad);
  input().pads.clear();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void inputEvent(const SDL_Event& event) {
  auto& in = input();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      addPad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Unplugging the pad in use leaves the player without control: the game pauses.
      if (!scriptedRun() && isFirstPad(event.cdevice.which)) in.focusLost = true;
      removePad(event.cdevice.which);
      break;
    case SDL_WINDOWEVENT:
      // A scripted run takes the focus away by its script alone, as it does the keys.
      if (!scriptedRun() && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                             event.window.event == SDL_WINDOWEVENT_MINIMIZED))
        in.focusLost = true;
      break;
    case SDL_AUDIODEVICEREMOVED:
      if (!event.adevice.iscapture) audioDeviceLost();
      break;
    case SDL_KEYDOWN: {
      const SDL_Scancode sdl = event.key.keysym.scancode;
      if (sdl == SDL_SCANCODE_RETURN && (event.key.keysym.mod & KMOD_ALT)) in.enterTakenByWindow = true;
      const int code = pcScanCode(sdl);
      if (scriptedRun() || event.key.repeat || code == NoKey || in.keptUp[std::size_t(code)]) break;
      if (sdl == SDL_SCANCODE_RETURN && in.enterTakenByWindow) break;
      latchKey(code);
      in.keyPress = code;
      break;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN: {
      if (scriptedRun()) break;
      const bool motion = event.type == SDL_MOUSEMOTION;
      const SDL_FPoint at = motion ? windowToPicture(event.motion.x, event.motion.y)
                                   : windowToPicture(event.button.x, event.button.y);
      in.mouse.x = int(at.x);
      in.mouse.y = int(at.y);
      in.mouse.moved |= motion;
      if (!motion && event.button.button == SDL_BUTTON_LEFT) in.mouse.leftClick = true;
      if (!motion && event.button.button == SDL_BUTTON_RIGHT) in.mouse.rightClick = true;
      break;
    }
    case SDL_MOUSEWHEEL:
      if (!scriptedRun())
        in.mouse.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      break;
    case SDL_KEYUP:
      if (event.key.keysym.scancode == SDL_SCANCODE_RETURN) in.enterTakenByWindow = false;
      if (const int code = pcScanCode(event.key.keysym.scancode); code != NoKey)
        in.keptUp.reset(std::size_t(code));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (!scriptedRun() && isFirstPad(event.cbutton.which)) {
        const uint32_t bit = padButtonBit(SDL_GameControllerButton(event.cbutton.button));
        if (bit && !(in.padKeptUp & bit)) in.wordLatch.press(std::countr_zero(bit));
        if (event.cbutton.button < Pad::ButtonCount) in.padPress = event.cbutton.button;
      }
      break;
    case SDL_CONTROLLERBUTTONUP:
      if (isFirstPad(event.cbutton.which))
        in.padKeptUp &= ~padButtonBit(SDL_GameControllerButton(event.cbutton.button));
      break;
    default:
      break;
  }
}

int pcScanCode(SDL_Scancode scancode) {
  return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? input().pcOf[scancode] : NoKey;
}

uint32_t padButtonBit(SDL_GameControllerButton button) {
  return button >= 0 && int(button) < int(Pad::ButtonCount) ? input().padBits[std::size_t(button)] : 0;
}

bool isFirstPad(SDL_JoystickID id) {
  const auto& pads = input().pads;
  return !pads.empty() && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads.front())) == id;
}

void forgetPresses(const std::vector<int>& keys, uint32_t padBits) {
  auto& in = input();
  in.keyLatch.clear();
  in.wordLatch.clear();
  if (scriptedRun()) {
    Harness::scriptForgetPresses(keys, padBits);
    return;
  }
  for (int key : keys)
    if (key >= 0 && key < KeyCodes && realKeyDown(key)) in.keptUp.set(std::size_t(key));
  const uint32_t held = joypadWord();
  in.padKeptUp |= padBits & held;
}

}  // namespace Ostrel::Platform::Sdl

namespace Ostrel::Platform {

uint32_t inputWord() {
  // A scripted run hears only its script, so that a run is the same on every machine.
  if (scriptedRun())
    return Harness::gameReading(Harness::ReadingKind::Word, Sdl::keyboardWord() | Harness::scriptInputWord());
  const uint32_t held = Sdl::keyboardWord() | Sdl::joypadWord();
  uint32_t word = 0;
  for (int bit = 0; bit < Sdl::WordBits; ++bit)
    if (Sdl::input().wordLatch.read(bit, (held >> bit) & 1u)) word |= 1u << bit;
  return Harness::gameReading(Harness::ReadingKind::Word, word);
}

void bindKeys(uint32_t bit, int key1, int key2, int key3, int key4) {
  // One bit at a time: a key must never end up on two bits.
  if (bit == 0 || (bit & (bit - 1)) != 0) return;
  auto& bindings = Sdl::input().bindings;
  const int keys[] = {key1, key2, key3, key4};
  for (int key : keys) {
    if (key < 0 || key >= Sdl::KeyCodes) continue;
    for (auto& slots : bindings) std::replace(slots.begin(), slots.end(), key, Sdl::NoKey);
  }
  // A bit holds more keys than this takes; the slots beyond them are emptied.
  auto& slots = bindings[std::countr_zero(bit)];
  for (std::size_t i = 0; i < slots.size(); ++i)
    slots[i] = i < std::size(keys) && keys[i] >= 0 && keys[i] < Sdl::KeyCodes ? keys[i] : Sdl::NoKey;
}

bool takeFocusLost() {
  // Both forget: the window's loss and the script's count once between them.
  const bool unfocused = Harness::takeScriptUnfocus();
  return std::exchange(Sdl::input().focusLost, false) || unfocused;
}

bool keyDown(int scanCode) {
  if (scanCode < 0 || scanCode >= Sdl::KeyCodes) return false;
  const bool down = scriptedRun() ? Harness::scriptKeyDown(scanCode)
                                  : Sdl::input().keyLatch.read(scanCode, Sdl::realKeyDown(scanCode));
  return Harness::gameReading(Harness::ReadingKind::Key, uint32_t(scanCode) << 1 | (down ? 1u : 0u)) & 1u;
}

void bindKeyList(uint32_t bit, const std::vector<int>& keys) {
  if (bit == 0 || (bit & (bit - 1)) != 0) return;
  auto& bindings = Sdl::input().bindings;
  for (int key : keys)
    if (key >= 0 && key < Sdl::KeyCodes)
      for (auto& slots : bindings) std::replace(slots.begin(), slots.end(), key, Sdl::NoKey);
  auto& slots = bindings[std::countr_zero(bit)];
  slots.fill(Sdl::NoKey);
  std::size_t used = 0;
  for (int key : keys)
    if (key >= 0 && key < Sdl::KeyCodes && used < slots.size()) slots[used++] = key;
}

void resetKeys() {
  Sdl::resetKeyBindings();
}

void bindPadButtons(uint32_t bit, const std::vector<int>& buttons) {
  auto& padBits = Sdl::input().padBits;
  for (auto& b : padBits)
    if (b == bit) b = 0;
  for (int button : buttons)
    if (button >= 0 && button < Pad::ButtonCount) padBits[std::size_t(button)] = bit;
}

void resetPadButtons() {
  Sdl::input().setDefaultPadBits();
}

int addPadMappings(const std::string& path) {
  // SDL reads the file itself; the subsystem must be up for it to take them.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return -1;
  return SDL_GameControllerAddMappingsFromFile(path.c_str());
}

int takeKeyPress() {
  auto& in = Sdl::input();
  if (scriptedRun()) {
    // The script's keys as a player's: the first that went down since the last look.
    int pressed = Sdl::NoKey;
    for (int code = 0; code < Sdl::KeyCodes; ++code) {
      const bool held = Harness::scriptKeyHeld(code);
      if (held && !in.scriptKeysSeen.test(std::size_t(code)) && pressed == Sdl::NoKey) pressed = code;
      in.scriptKeysSeen.set(std::size_t(code), held);
    }
    return pressed;
  }
  return std::exchange(in.keyPress, Sdl::NoKey);
}

int takePadPress() {
  return std::exchange(Sdl::input().padPress, -1);
}

MouseReading takeMouse() {
  auto& mouse = Sdl::input().mouse;
  MouseReading reading = mouse;
  mouse.moved = mouse.leftClick = mouse.rightClick = false;
  mouse.wheel = 0;
  return reading;
}

}  // namespace Ostrel::Platform
