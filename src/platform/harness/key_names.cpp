// The names a script and the settings file give keys (one per PC scan code the game can name, as
// DirectInput numbers the PC keyboard, which is how the game names keys) and pad buttons.
#include <algorithm>
#include <cctype>

#include "platform/harness/script.h"

namespace Ostrel::Platform::Harness {
namespace {

// One entry of the table that links a code to the name scripts and the settings file use.
struct KeyName {
  int code;  // PC scan code, with 0x80 added for the extended keys
  const char* name;
};

// clang-format off
constexpr KeyName Names[] = {
    {1, "Escape"},
    {2, "1"}, {3, "2"}, {4, "3"},
    {5, "4"}, {6, "5"}, {7, "6"},
    {8, "7"}, {9, "8"}, {10, "9"},
    {11, "0"},
    {12, "Minus"}, {13, "Equals"},
    {14, "Backspace"}, {15, "Tab"},
    {16, "Q"}, {17, "W"}, {18, "E"},
    {19, "R"}, {20, "T"}, {21, "Y"},
    {22, "U"}, {23, "I"}, {24, "O"},
    {25, "P"},
    {26, "LeftBracket"}, {27, "RightBracket"},
    {28, "Enter"}, {29, "LCtrl"},
    {30, "A"}, {31, "S"}, {32, "D"},
    {33, "F"}, {34, "G"}, {35, "H"},
    {36, "J"}, {37, "K"}, {38, "L"},
    {39, "Semicolon"}, {40, "Apostrophe"},
    {41, "Grave"}, {42, "LShift"},
    {43, "Backslash"},
    {44, "Z"}, {45, "X"}, {46, "C"},
    {47, "V"}, {48, "B"}, {49, "N"},
    {50, "M"},
    {51, "Comma"}, {52, "Period"},
    {53, "Slash"}, {54, "RShift"},
    {55, "PadMultiply"}, {56, "LAlt"},
    {57, "Space"}, {58, "CapsLock"},
    {59, "F1"}, {60, "F2"}, {61, "F3"},
    {62, "F4"}, {63, "F5"}, {64, "F6"},
    {65, "F7"}, {66, "F8"}, {67, "F9"},
    {68, "F10"},
    {69, "NumLock"}, {70, "ScrollLock"},
    {71, "Pad7"}, {72, "Pad8"}, {73, "Pad9"},
    {74, "PadMinus"},
    {75, "Pad4"}, {76, "Pad5"}, {77, "Pad6"},
    {78, "PadPlus"},
    {79, "Pad1"}, {80, "Pad2"}, {81, "Pad3"},
    {82, "Pad0"}, {83, "PadPeriod"},
    {86, "Oem102"},
    {87, "F11"}, {88, "F12"},
    {112, "Kana"},
    {115, "Ro"}, {121, "Convert"},
    {123, "NoConvert"}, {125, "Yen"},
    {156, "PadEnter"}, {157, "RCtrl"},
    {181, "PadDivide"}, {183, "PrintScreen"},
    {184, "RAlt"}, {197, "Pause"},
    {199, "Home"}, {200, "Up"},
    {201, "PageUp"}, {203, "Left"},
    {205, "Right"}, {207, "End"},
    {208, "Down"}, {209, "PageDown"},
    {210, "Insert"}, {211, "Delete"},
    {219, "LWin"}, {220, "RWin"},
    {221, "Menu"},
};
// clang-format on

}  // namespace

// Linear search over the table; lengths are compared first, then letters without regard to case,
// so "escape" and "ESCAPE" both give 1. The first match in table order wins, and an unknown name
// gives -1.
int keyByName(std::string_view name) {
  for (const auto& k : Names) {
    const std::string_view known = k.name;
    if (known.size() == name.size() &&
        std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
          // Each char is cast to unsigned char because std::tolower is undefined for negative
          // values other than EOF.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return k.code;
  }
  return -1;
}

// Reverse lookup that returns the table's own spelling, whatever case the name was given in; an
// unlisted code gives an empty view.
std::string_view keyName(int code) {
  for (const auto& k : Names)
    if (k.code == code) return k.name;
  return {};
}

}  // namespace Ostrel::Platform::Harness

namespace Ostrel::Platform {

namespace {
// SDL's names of the controller buttons, in Pad::Button's order.
constexpr const char* PadNames[Pad::ButtonCount] = {"a",
                                                    "b",
                                                    "x",
                                                    "y",
                                                    "back",
                                                    "guide",
                                                    "start",
                                                    "leftstick",
                                                    "rightstick",
                                                    "leftshoulder",
                                                    "rightshoulder",
                                                    "dpup",
                                                    "dpdown",
                                                    "dpleft",
                                                    "dpright"};

// The same case-blind comparison as keyByName, used for pad button names.
bool sameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

// Platform-level names forward to the harness table, so scripts and settings share one spelling.
std::string_view keyName(int code) {
  return Harness::keyName(code);
}

int keyByName(std::string_view name) {
  return Harness::keyByName(name);
}

// Out-of-range buttons, negative ones included, give an empty view.
std::string_view padButtonName(int button) {
  return button >= 0 && button < Pad::ButtonCount ? PadNames[button] : std::string_view();
}

// Index of the first name that matches without regard to case, or -1 when none does: "Start" gives
// 6.
int padButtonByName(std::string_view name) {
  for (int b = 0; b < Pad::ButtonCount; ++b)
    if (sameLetters(name, PadNames[b])) return b;
  return -1;
}

}  // namespace Ostrel::Platform
