// The per-language text table: key to text, both read from the language file's encoding and
// kept in UTF-8.
#pragma once

#include <map>
#include <string>

#include "textres/game_text.h"

namespace Ostrel {

// ISO 639 code of the language whose texts were loaded ("en" after the fallback).
extern char LanguageCode[9];

// Filled at start-up, and again only when the player chooses another language on the options
// screen: the title then looks its texts up again, and no other scene keeps a looked-up pointer.
using TextTable = std::map<std::string, GameText>;
TextTable& TheTextTable();

// Reads a language file into the table (later keys win, earlier entries stay). Throws
// FileOpenErr, FileReadErr, EncodingErr or SyntaxErr; entries read before an error stay in the
// table.
void LoadTextTable(const char* path, FileEncoding encoding = FileEncoding::CodePage);

// The text of a key in UTF-8, or the very pointer given when the key is absent.
const char* LookupText(const char* key);
// The text of a key with its characters' widths in the file, or null when the key is absent.
const GameText* FindText(const char* key);

}  // namespace Ostrel
