// The table of languages.
#include "textres/languages.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "textres/exceptions.h"
#include "textres/format.h"
#include "textres/text_table.h"

namespace Ostrel {

namespace {

using enum FileEncoding;

// VL PGothic has Latin, its accented letters and Japanese, in proportional Latin letters; the
// Chinese and Korean faces are the ones Debian packages for those scripts.
constexpr std::array Table{
    Language{"en", "English", CodePage, "VL PGothic", "ja"},
    Language{"ja", "日本語", CodePage, "VL PGothic", "ja"},
    Language{"de", "Deutsch", Utf8, "VL PGothic", "ja"},
    Language{"fr", "Français", Utf8, "VL PGothic", "ja"},
    Language{"es", "Español", Utf8, "VL PGothic", "ja"},
    Language{"pt", "Português (Brasil)", Utf8, "VL PGothic", "ja"},
    Language{"zh", "简体中文", Utf8, "WenQuanYi Micro Hei", "zh-cn"},
    Language{"ko", "한국어", Utf8, "NanumGothic", "ko"},
};

}  // namespace

std::span<const Language> Languages() {
  return Table;
}

const Language* FindLanguage(std::string_view code) {
  code = code.substr(0, code.find_first_of("_.@-"));
  const auto found =
      std::find_if(Table.begin(), Table.end(), [&](const Language& l) { return l.code == code; });
  return found == Table.end() ? nullptr : &*found;
}

void LoadLanguage(std::string_view code) {
  // A known language by its own code ("pt" for "pt_BR"); any other code names its file as it is.
  const Language* known = FindLanguage(code);
  const std::string wanted{(known ? known->code : code).substr(0, sizeof LanguageCode - 1)};
  bool loaded = false;
  TheTextTable().clear();
  try {
    LoadTextTable(FormatShared("text/%s.txt", wanted.c_str()), EncodingOf(wanted));
    loaded = true;
  } catch (const FileOpenErr&) {
    // No file for it: English, as for any language the game does not speak.
  } catch (const exceptf& e) {
    std::fprintf(stderr, "ostrel: %s: the texts are shown in English\n", e.what());
  }
  std::strcpy(LanguageCode, loaded ? wanted.c_str() : "en");
  if (!loaded) {
    TheTextTable().clear();
    LoadTextTable("text/en.txt");
  }
  const Language* face = FindLanguage(LanguageCode);
  if (!face) face = &Table.front();
  Platform::useFont(face->fontFamily, face->fontLanguage);
}

FileEncoding EncodingOf(std::string_view code) {
  const Language* language = FindLanguage(code);
  return language ? language->encoding : Utf8;
}

}  // namespace Ostrel
