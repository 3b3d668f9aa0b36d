// Small file helpers of the tests: whole files as text or bytes, and game folders to start the
// program on.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace OstrelTest {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path);  // "" when it cannot be read
void writeFile(const fs::path& path, const std::string& bytes);
std::vector<unsigned char> fileBytes(const fs::path& path);
// Numbers as the save files keep them: 32 bits each, least significant byte first.
std::vector<unsigned char> le(std::initializer_list<int> values);

// The stage names of the shipped "stage/_order.txt", in play order (a name marked "*" is left out).
std::vector<std::string> shippedStageOrder();

// The text of a key as the game prints it (UTF-8), read from the shipped language file ("en" or
// "ja") as the game reads it.
std::string shippedText(const std::string& language, const std::string& key);

// A fresh game folder of the shipped pictures, sounds and texts (without `missingPicture`, a file
// of data/gph, when one is named) and the shipped stages; or, when `stages` names stage files,
// those in that order.
fs::path gameFolder(const std::string& name, const std::vector<fs::path>& stages = {},
                    const std::string& missingPicture = "");

}  // namespace OstrelTest
