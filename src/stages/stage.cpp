// Reading the stage order list.
#include "stages/stage.h"

#include "textres/csv_reader.h"

namespace Ostrel {

namespace {
constexpr char SkipMark = '*';
}

std::vector<std::string> readStageOrder(const char* path) {
  std::vector<std::string> names;
  CsvReader reader(path);
  while (reader.ReadRecord()) {
    const auto& fields = reader.fields();
    // A record whose quote is left unclosed, or followed by a stray character, can come back with
    // no fields, so it is skipped instead of read as a name.
    if (fields.empty()) continue;
    const std::string& name = fields.front();
    // An empty first field is still added as a name.
    if (!name.empty() && name.front() == SkipMark) continue;
    names.push_back(name);
  }
  return names;
}

}  // namespace Ostrel
