// Hands a fuzzer's input to the game's readers, which open their files by path: one scratch
// folder per process, and a file in it rewritten for every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace OstrelFuzz {

// This process's scratch folder (in /dev/shm when it can be used, so rewriting a file stays
// cheap); it is removed when the process ends normally.
const std::string& scratchFolder();

// Writes the bytes as the whole content of the scratch file `name` and returns its full path.
std::string asFile(const uint8_t* data, std::size_t size, const char* name);

// Stops the run as a finding when a reader broke a promise it makes about its result.
void require(bool promise);

// Whether text is well-formed UTF-8: what every text the readers hand upwards must be.
bool wellFormedUtf8(std::string_view text);

}  // namespace OstrelFuzz
