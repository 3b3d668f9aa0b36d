// The user's language from the environment.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "harness.h"

using namespace PlatformTest;

namespace {

// Must point at the current case's table before fromTable runs, since fromTable dereferences it
// unchecked.
const std::map<std::string, std::string>* currentEnvironment = nullptr;

// Stands in for getenv: null for an absent name, the stored value otherwise.
const char* fromTable(const char* name) {
  auto it = currentEnvironment->find(name);
  return it == currentEnvironment->end() ? nullptr : it->second.c_str();
}

struct LanguageCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::string code;
};

// gtest prints a parameter with this, so a failure names the case instead of dumping its map.
void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << c.name;
}

class Language : public testing::TestWithParam<LanguageCase> {};

// By these cases, LC_ALL, then LC_MESSAGES, then LANG, then LANGUAGE are tried. Empty, C, C.UTF-8
// and POSIX values are skipped. The code ends at "_" or "@" and is cut to eight letters, so
// "abcdefghijk_XY" gives "abcdefgh". From LANGUAGE only the entry before the first colon counts:
// "pt_BR:en" gives "pt", but ":ja" gives "".
TEST_P(Language, FollowsTheLocaleVariablesInOrder) {
  currentEnvironment = &GetParam().environment;
  EXPECT_EQ(Ostrel::Platform::Sdl::languageFromEnvironment(fromTable), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, Language,
    testing::Values(
        LanguageCase{"Nothing", {}, ""},
        LanguageCase{"LcAll", {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja"},
        LanguageCase{"MessagesBeforeLang", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
        LanguageCase{"EmptyIsSkipped", {{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, "de"},
        LanguageCase{"CIsSkipped", {{"LC_ALL", "C"}, {"LC_MESSAGES", "C.UTF-8"}, {"LANG", "es_ES"}}, "es"},
        LanguageCase{"PosixIsSkipped", {{"LANG", "POSIX"}, {"LANGUAGE", "pt_BR:en"}}, "pt"},
        LanguageCase{"LanguageListFirstEntry", {{"LANGUAGE", "ja:en"}}, "ja"},
        LanguageCase{"ModifierDropped", {{"LANG", "sr@latin"}}, "sr"},
        LanguageCase{"BareCode", {{"LANG", "ja"}}, "ja"},
        LanguageCase{"LongNameCut", {{"LANG", "abcdefghijk_XY"}}, "abcdefgh"},
        LanguageCase{"EmptyFirstEntry", {{"LANGUAGE", ":ja"}}, ""}),
    [](const auto& info) { return info.param.name; });

// Unlike languageFromEnvironment, which gives "" on an empty environment, userLanguage falls back
// to "en". LANG is unset at the end so later tests see no language.
TEST(UserLanguage, ReadsTheEnvironmentAndFallsBackToEnglish) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) unsetenv(name);
  EXPECT_EQ(P::userLanguage(), "en");
  setenv("LANG", "ja_JP.UTF-8", 1);
  EXPECT_EQ(P::userLanguage(), "ja");
  unsetenv("LANG");
}

}  // namespace
