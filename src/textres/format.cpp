// Shared and caller-buffer formatting.
#include "textres/format.h"

#include <cstdarg>
#include <cstdio>

namespace Ostrel {

// The buffer is static, so each call overwrites what the previous one returned, and a result
// longer than 255 bytes is cut off.
const char* FormatShared(const char* format, ...) {
  static char shared[SharedFormatSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(shared, sizeof shared, format, args);
  va_end(args);
  return shared;
}

int FormatInto(char* buffer, std::size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, size, format, args);
  va_end(args);
  // n is the length the whole result needs; for example, size 8 with "abcdefgh" gives n = 8, so
  // the result returns -1.
  if (n < 0 || std::size_t(n) >= size) return -1;
  return n;
}

}  // namespace Ostrel
