// Questions drawn in the window: the panel over the last picture, the state dump while it is open,
// and the script's keys and joypad words that answer it.
#include <gtest/gtest.h>

#include <string>

#include "core/question_panel.h"
#include "harness.h"

using namespace PlatformTest;

namespace {

// The questions look as the program's do: start-up gives the platform the game's panel.
class GamePanel : public testing::Environment {
 public:
  void SetUp() override { P::setQuestionPainter(&Ostrel::questionPanel()); }
};
[[maybe_unused]] const testing::Environment* const gamePanel =
    testing::AddGlobalTestEnvironment(new GamePanel);

constexpr uint32_t White = 0xFFFFFF, PaleYellow = 0xFFFF80, Teal = 0x007575;

int count(const Picture& p, uint32_t colour, int x1 = 0, int y1 = 0, int x2 = 1366, int y2 = 768) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += p.at(x, y) == colour;
  return n;
}

// Frame 1: the teal picture with a white square in its top-left corner.
void drawFirstFrame() {
  P::setClearColour(0, 117, 117);
  P::clearScreen();
  P::drawBox(0, 0, 100, 100, P::rgb(255, 255, 255), true);
  P::present();
}

TEST(Question, IsDrawnOverTheLastPictureAndNamedInTheDump) {
  PlatformRun run(
      "0 answer keys\n"
      "3 screenshot {dir}/open.png\n"
      "3 dump {dir}/state.jsonl\n"
      "4 press Right\n"
      "5 dump {dir}/state.jsonl\n"
      "6 press N\n"
      "6 dump {dir}/state.jsonl\n"
      "6 screenshot {dir}/after.png\n");
  ASSERT_TRUE(run.started);
  P::setAnswerLabels("Yes", "No");
  drawFirstFrame();
  testing::internal::CaptureStderr();
  EXPECT_EQ(P::askYesNo("Quit \"now\"?", "Confirm"), P::Answer::No);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Confirm: Quit \"now\"?"), std::string::npos);
  P::present();  // frame 6: the caller's own picture again

  const Picture open(run.dir / "open.png");
  ASSERT_EQ(open.w, 1366);
  // The last picture, darkened: the corner square is grey, the teal darker.
  EXPECT_GE(open.red(50, 50), 100);
  EXPECT_LE(open.red(50, 50), 150);
  EXPECT_EQ(open.red(50, 50), open.blue(50, 50));
  EXPECT_LT(open.green(683, 100), 117);
  EXPECT_GT(open.green(683, 100), 0);
  EXPECT_EQ(count(open, Teal), 0) << "nothing of the picture shows undimmed";
  // In the middle a panel with the chosen answer in pale yellow and white letters.
  EXPECT_GT(count(open, PaleYellow, 400, 200, 966, 568), 1000);
  EXPECT_GT(count(open, White, 400, 200, 966, 568), 100);

  const Picture after(run.dir / "after.png");
  EXPECT_EQ(after.at(50, 50), White) << "the panel is gone once answered";
  EXPECT_EQ(after.at(683, 384), Teal);

  EXPECT_EQ(readText(run.dir.path() / "state.jsonl"),
            "{\"frame\":3,\"question\":{\"text\":\"Quit \\\"now\\\"?\",\"selected\":\"yes\"}}\n"
            "{\"frame\":5,\"question\":{\"text\":\"Quit \\\"now\\\"?\",\"selected\":\"no\"}}\n"
            "{\"frame\":6}\n");
}

struct AnswerCase {
  const char* name;
  std::string script;  // after "0 answer keys"; the question opens once frame 1 is shown
  P::Answer answer;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class QuestionInput : public testing::TestWithParam<AnswerCase> {};

TEST_P(QuestionInput, AnswersAsAPlayerWould) {
  PlatformRun run("0 answer keys\n" + GetParam().script + "20 quit\n");
  ASSERT_TRUE(run.started);
  drawFirstFrame();
  testing::internal::CaptureStderr();
  const P::Answer answer = P::askYesNo("Full screen?", "Confirm");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, GetParam().answer);
  EXPECT_EQ(P::processMessages(), 0) << "answered before the run ended";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, QuestionInput,
    testing::Values(AnswerCase{"Y", "3 press Y\n", P::Answer::Yes},
                    AnswerCase{"N", "3 press N\n", P::Answer::No},
                    AnswerCase{"EscapeIsNo", "3 press Escape\n", P::Answer::No},
                    AnswerCase{"EnterChoosesYesAtFirst", "3 press Enter\n", P::Answer::Yes},
                    AnswerCase{"RightThenEnter", "3 press Right\n4 press Enter\n", P::Answer::No},
                    AnswerCase{"DownUpThenZ", "3 press Down\n4 press Up\n5 press Z\n", P::Answer::Yes},
                    AnswerCase{"RightThenSpace", "3 press Right\n5 press Space\n", P::Answer::No},
                    AnswerCase{"KeyHeldAsItOpensDoesNotAnswer", "1 press Enter\n4 press N\n", P::Answer::No},
                    AnswerCase{"PadA", "3 input 0x10\n", P::Answer::Yes},
                    AnswerCase{"PadRightThenA", "3 input 0x4\n4 input 0x10\n", P::Answer::No},
                    AnswerCase{"PadDownHeldThenA", "3 input 0x1\n4 input 0x11\n", P::Answer::No},
                    AnswerCase{"PadB", "3 input 0x20\n", P::Answer::No}),
    [](const auto& info) { return info.param.name; });

TEST(Question, TheEndOfTheRunAnswersNo) {
  PlatformRun run("0 answer keys\n4 quit\n");
  ASSERT_TRUE(run.started);
  drawFirstFrame();
  testing::internal::CaptureStderr();
  EXPECT_EQ(P::askYesNo("Quit?", "Confirm"), P::Answer::No);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(P::processMessages(), -1);
}

// Without a painter the question is still asked and answered over the last picture, and the
// painter's draw settings never reach the game: its own are as it left them.
TEST(Question, ThePlatformAsksWhatEverPaintsIt) {
  PlatformRun run(
      "0 answer keys keys\n"
      "3 screenshot {dir}/bare.png\n"
      "3 dump {dir}/state.jsonl\n"
      "4 press Y\n"
      "5 release Y\n"
      "7 press N\n"
      "7 screenshot {dir}/after.png\n");
  ASSERT_TRUE(run.started);
  // The settings outlive the run: the next test starts from the game's defaults.
  struct Defaults {
    ~Defaults() {
      P::setBlendMode(P::Blend::None, 255);
      P::setFontSize(16);
      P::setFontType(P::FontPlain);
    }
  } defaults;
  drawFirstFrame();
  P::setBlendMode(P::Blend::Alpha, 77);
  P::setFontSize(31);
  P::setFontType(P::FontEdged);
  testing::internal::CaptureStderr();
  P::setQuestionPainter(nullptr);
  EXPECT_EQ(P::askYesNo("Bare?", "Confirm"), P::Answer::Yes);
  P::setQuestionPainter(&Ostrel::questionPanel());
  EXPECT_EQ(P::askYesNo("Painted?", "Confirm"), P::Answer::No);  // N at frame 7
  testing::internal::GetCapturedStderr();
  const Picture bare(run.dir / "bare.png");
  ASSERT_EQ(bare.w, 1366);
  EXPECT_EQ(bare.at(50, 50), White) << "the last picture, undimmed";
  EXPECT_EQ(count(bare, Teal), 1366 * 768 - 100 * 100);
  EXPECT_EQ(readText(run.dir.path() / "state.jsonl"),
            "{\"frame\":3,\"question\":{\"text\":\"Bare?\",\"selected\":\"yes\"}}\n");
  EXPECT_EQ(P::fontSize(), 31) << "the panel measured and drew at its own sizes";
  // The game's blend comes back too: a white box drawn now is blended over the teal.
  P::drawBox(200, 200, 300, 300, P::rgb(255, 255, 255), true);
  P::present();  // frame 7
  const Picture after(run.dir / "after.png");
  EXPECT_EQ(after.at(50, 50), White) << "the picture the game left";
  EXPECT_NEAR(after.red(250, 250), 77, 2);
  EXPECT_GT(after.green(250, 250), 117);
  EXPECT_LT(after.green(250, 250), 255);
}

TEST(Question, KeysThatAnsweredItReadAsUpUntilLetGo) {
  // Escape answers No and stays down; a held Escape that opened the question stays held.
  PlatformRun run(
      "0 answer keys keys\n"
      "1 press Left\n"
      "3 press Escape\n"
      "5 release Escape\n"
      "6 press Escape\n"
      "7 press N\n");
  ASSERT_TRUE(run.started);
  Ostrel::Platform::Sdl::resetKeyBindings();
  drawFirstFrame();
  testing::internal::CaptureStderr();
  EXPECT_EQ(P::askYesNo("Quit?", "Confirm"), P::Answer::No);  // at frame 3
  EXPECT_FALSE(P::keyDown(P::Key::Escape));
  EXPECT_EQ(P::inputWord(), 0x2u) << "Left was down before the question and still counts";
  P::present();
  P::processMessages();  // frame 4
  EXPECT_FALSE(P::keyDown(P::Key::Escape));
  P::present();
  P::processMessages();  // frame 5: let go
  EXPECT_FALSE(P::keyDown(P::Key::Escape));
  P::present();
  P::processMessages();  // frame 6: pressed anew
  EXPECT_TRUE(P::keyDown(P::Key::Escape));
  EXPECT_EQ(P::askYesNo("Quit?", "Confirm"), P::Answer::No);  // N at frame 7
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(P::keyDown(P::Key::Escape)) << "held from before the question: asked again next frame";
  Ostrel::Platform::Sdl::resetKeyBindings();
}

}  // namespace
