// Conversion of text from a named encoding to UTF-8 over iconv (in the C library), shared by both
// backends so that tests decode as the game does.
#include <iconv.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/platform.h"

namespace Ostrel::Platform {

namespace {

// A converter is opened once per encoding, as iconv_open reads tables from disk, and closed as
// the program ends.
class Converters {
 public:
  Converters() = default;
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (auto& [name, cd] : open)
      if (cd != iconv_t(-1)) iconv_close(cd);
  }
  iconv_t operator()(const char* encoding) {
    auto it = open.find(encoding);
    if (it == open.end()) it = open.emplace(encoding, iconv_open("UTF-8", encoding)).first;
    return it->second;
  }

 private:
  std::map<std::string, iconv_t> open;
};

iconv_t converter(const char* encoding) {
  static Converters converters;
  return converters(encoding);
}

}  // namespace

bool convertToUtf8(std::string_view bytes, const char* encoding, std::string& utf8) {
  utf8.clear();
  iconv_t cd = converter(encoding);
  if (cd == iconv_t(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char buffer[256];
  while (inLeft > 0) {
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const bool stopped = iconv(cd, &in, &inLeft, &out, &outLeft) == std::size_t(-1);
    utf8.append(buffer, std::size_t(out - buffer));
    if (stopped && errno != E2BIG) {
      utf8.clear();
      return false;
    }
  }
  return true;
}

}  // namespace Ostrel::Platform
