// The table of languages.
#include "textres/languages.h"

#include <algorithm>
#include <array>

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

FileEncoding EncodingOf(std::string_view code) {
  const Language* language = FindLanguage(code);
  return language ? language->encoding : Utf8;
}

}  // namespace Ostrel
