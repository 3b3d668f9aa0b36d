// The languages the game speaks: each one's file, encoding, name and the font that suits it.
#pragma once

#include <span>
#include <string_view>

#include "textres/code_page.h"

namespace Ostrel {

struct Language {
  std::string_view code;  // ISO 639: names text/<code>.txt and text/credit/<code>.txt
  std::string_view name;  // as its own speakers write it, for the options
  FileEncoding encoding;
  // The face preferred for its letters, and the language fontconfig is asked to cover when that
  // face is missing (SDL_ttf takes one font and never falls back to another).
  std::string_view fontFamily;
  std::string_view fontLanguage;
};

// Every language with a file of the game's, English first.
std::span<const Language> Languages();

// The language of an ISO 639 code, or null when the game has none. A territory or encoding
// after the code ("pt_BR.UTF-8") is ignored.
const Language* FindLanguage(std::string_view code);

// Loads the texts of a language into the cleared text table and asks for the face that suits it:
// text/<code>.txt in its encoding, or the English texts when that file is missing or cannot be
// read (a damaged file is named on standard error, and none of it stays, so the game never mixes
// two languages). LanguageCode names the language loaded. Throws what reading the English file
// throws.
void LoadLanguage(std::string_view code);

// How text/<code>.txt is written: the code page for English and Japanese, UTF-8 for every other
// language, including one a translator adds without a row here.
FileEncoding EncodingOf(std::string_view code);

}  // namespace Ostrel
