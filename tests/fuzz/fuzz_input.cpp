// The scratch folder and files the fuzz targets feed their readers through.
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace OstrelFuzz {

namespace {

// Prefers /dev/shm when it is a directory this process may write, else the system temp folder; the
// process id in the name keeps parallel fuzzer processes apart, and a folder that cannot be made
// aborts, since no input could be fed.
fs::path makeScratchFolder() {
  std::error_code ec;
  fs::path base = "/dev/shm";
  if (!fs::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0) base = fs::temp_directory_path();
  fs::path folder = base / ("ostrel-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "Cannot make the scratch folder %s: %s\n", folder.c_str(), ec.message().c_str());
    std::abort();
  }
  return folder;
}

void removeScratchFolder() {
  std::error_code ignored;
  fs::remove_all(scratchFolder(), ignored);
}

}  // namespace

const std::string& scratchFolder() {
  // Made once, on the first call, and shared by every later call.
  static const std::string folder = makeScratchFolder().string();
  // Registered after the name is made, so it runs while the name still exists.
  [[maybe_unused]] static const int cleanup = std::atexit(removeScratchFolder);
  return folder;
}

std::string asFile(const uint8_t* data, std::size_t size, const char* name) {
  std::string path = scratchFolder() + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // "wb" truncates, so a shorter input leaves nothing of the previous one; an empty input writes
  // nothing and leaves an empty file.
  if (!f || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
    std::fprintf(stderr, "Cannot write the scratch file %s\n", path.c_str());
    std::abort();
  }
  return path;
}

void require(bool promise) {
  // A trap makes the fuzzer keep this input as a crash.
  if (!promise) __builtin_trap();
}

bool wellFormedUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Lead bytes 0x80 to 0xC1 and 0xF5 up give 0 and fail. Example: C3 A9 has lead 0xC3, so length
    // 2, and A9 & 0xC0 is 0x80.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    // A sequence cut short by the end of the text also fails.
    if (length == 0 || at + length > text.size()) return false;
    for (std::size_t i = 1; i < length; ++i)
      if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
    at += length;
  }
  return true;
}

}  // namespace OstrelFuzz
