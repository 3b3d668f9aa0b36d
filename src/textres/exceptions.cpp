// Message formats of the data-file exceptions.
#include "textres/exceptions.h"

#include <cstdarg>
#include <cstdio>

namespace Ostrel {

// Formats into the fixed 512-byte message; vsnprintf cuts a longer result to 511 bytes and still
// ends it with a zero, so what() always returns a terminated string.
exceptf::exceptf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
}

// The derived constructors call this once the protected default constructor has zero-filled the
// message.
void exceptf::formatMessage(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(message, sizeof message, format, args);
  va_end(args);
}

FileOpenErr::FileOpenErr(const char* path) {
  formatMessage("FileOpenErr : %s", path);
}
// The record is the count handed in by the reader, which is the number of records read before the
// failure.
FileReadErr::FileReadErr(const char* path, int record) {
  formatMessage("FileReadErr : %s(%d)", path, record);
}
EncodingErr::EncodingErr(const char* path, int record) {
  formatMessage("EncodingErr : %s(%d) is not UTF-8", path, record);
}
SyntaxErr::SyntaxErr(const char* path, int record) {
  formatMessage("SyntaxErr : %s(%d)", path, record);
}
SyntaxErr::SyntaxErr(const char* path) {
  formatMessage("SyntaxErr : %s", path);
}

}  // namespace Ostrel
