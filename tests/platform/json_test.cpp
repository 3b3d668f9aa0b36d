// The state dump's JSON writer: what a reader of the dump relies on.
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Ostrel {
namespace {

TEST(Json, QuotesEscapeWhatAStringCannotHoldAndKeepTheRest) {
  const struct {
    std::string_view text;
    const char* json;
  } cases[] = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"tab\there\n", "\"tab\\u0009here\\u000a\""},
      {"del\x7f", "\"del\\u007f\""},
      {"\xe3\x81\x82", "\"\xe3\x81\x82\""},  // UTF-8 passes as it is
  };
  for (const auto& c : cases) EXPECT_EQ(Json::quoted(c.text), c.json) << c.text;
}

// An empty join adds neither text nor a stray comma. A non-empty join is spliced in as it stands.
// An empty List still brackets to []. str() leaves out the outer braces, which the caller adds.
TEST(Json, MembersJoinWithCommasAndNestWithoutBraces) {
  Json::List queue;
  queue.raw(Json::List().add(3).add(-1).bracketed()).raw(Json::List().bracketed());
  Json::Members inner;
  inner.add("x", 1.5f).add("active", false);
  Json::Members dump;
  dump.add("phase", 1)
      .add("big", int64_t(4000000000))
      .add("speed", 0.1f)
      .text("file", "data/se/land.mp3")
      .null("music")
      .object("climber", inner)
      .raw("queue", queue.bracketed())
      .join("")
      .join("\"frame\":7");
  EXPECT_EQ(dump.str(),
            "\"phase\":1,\"big\":4000000000,\"speed\":0.100000001,\"file\":\"data/se/land.mp3\","
            "\"music\":null,\"climber\":{\"x\":1.5,\"active\":false},\"queue\":[[3,-1],[]],\"frame\":7");
}

// number() prints enough digits to round-trip each float, including the largest finite one, which
// is why 0.1f above prints as 0.100000001.
TEST(Json, FloatsReadBackToTheSameFloat) {
  for (const float f : {0.1f, 1.0f / 3.0f, -2.5e-7f, 16777216.0f, 3.40282347e38f}) {
    EXPECT_EQ(std::strtof(Json::number(f).c_str(), nullptr), f) << Json::number(f);
  }
}

}  // namespace
}  // namespace Ostrel
