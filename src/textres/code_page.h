// The code page the game's text files are written in, and the one rule for its two-byte
// characters that every reading of those files follows.
#pragma once

namespace Ostrel {

// The files' encoding, as the platform's converter names it. It maps 0x5C to a backslash and
// knows the extensions that files written on Windows hold.
constexpr char FileCodePage[] = "CP932";

// First bytes of two-byte characters: such a byte takes the next one with it, whatever that is.
constexpr bool isLeadByte(unsigned char c) {
  return (c >= 0x80 && c <= 0x9F) || c >= 0xE0;
}

}  // namespace Ostrel
