// printf-style formatting into the one shared buffer or into a caller's buffer.
#pragma once

#include <cstddef>

namespace Ostrel {

constexpr std::size_t SharedFormatSize = 256;

// Formats into a program-wide 256-byte buffer and returns it; the next call overwrites it.
const char* FormatShared(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats into buffer; returns the bytes written, or -1 when formatting fails or the result
// (with its terminating zero) does not fit, so a cut-off path is never mistaken for a whole one.
int FormatInto(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

}  // namespace Ostrel
