// The question panel as the recording double sees it: where its parts lie for any text, and what
// it draws for the answer chosen.
#include "core/question_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/colours.h"
#include "platform/fake/fake_platform.h"

namespace P = Ostrel::Platform;
namespace Fake = Ostrel::Platform::Fake;
using Box = P::QuestionButtons::Box;

namespace {

bool within(const Box& inner, int x1, int y1, int x2, int y2) {
  return inner.x >= x1 && inner.y >= y1 && inner.x + inner.w <= x2 && inner.y + inner.h <= y2;
}

// The double's letters are size / 2 wide: a message's width follows its length.
TEST(QuestionPanel, LaysOutTwoEqualButtonsSideBySideOnTheScreenWhateverTheText) {
  const struct {
    const char* name;
    std::string text, caption, yes, no;
  } cases[] = {
      {"short", "Quit?", "Confirm", "Yes", "No"},
      {"no caption", "Quit?", "", "Yes", "No"},
      {"long labels", "Quit?", "Confirm", std::string(40, 'y'), "No"},
      {"wider than the screen", std::string(400, 'm'), "Confirm", "Yes", "No"},
      {"three lines", "one\ntwo\r\nthree", "Confirm", "Yes", "No"},
  };
  for (const auto& c : cases) {
    Fake::reset();
    Ostrel::QuestionPanel panel;
    const P::QuestionButtons b = panel.layOut(c.text, c.caption, c.yes, c.no);
    EXPECT_EQ(b.yes.w, b.no.w) << c.name;
    EXPECT_EQ(b.yes.h, b.no.h) << c.name;
    EXPECT_EQ(b.yes.y, b.no.y) << c.name;
    EXPECT_LT(b.yes.x + b.yes.w, b.no.x) << c.name << ": Yes stands left of No, apart";
    EXPECT_TRUE(within(b.yes, 40, 0, P::ScreenWidth - 40, P::ScreenHeight)) << c.name;
    EXPECT_TRUE(within(b.no, 40, 0, P::ScreenWidth - 40, P::ScreenHeight)) << c.name;
    // Centred across the screen.
    EXPECT_NEAR(b.yes.x + (b.no.x + b.no.w - b.yes.x) / 2, P::ScreenWidth / 2, 1) << c.name;
    EXPECT_TRUE(Fake::draws().empty()) << c.name << ": laying out draws nothing";
  }
}

TEST(QuestionPanel, DrawsTheChosenAnswerPaleYellowOverTheShadedPicture) {
  for (const P::Answer chosen : {P::Answer::Yes, P::Answer::No}) {
    Fake::reset();
    Ostrel::QuestionPanel panel;
    const P::QuestionButtons b = panel.layOut("Quit\nnow?", "Confirm", "Yes", "No");
    panel.draw(chosen);
    const auto& draws = Fake::draws();
    // First of its boxes the whole picture, half darkened.
    const auto first =
        std::find_if(draws.begin(), draws.end(), [](const auto& d) { return d.op == Fake::Op::Box; });
    ASSERT_NE(first, draws.end());
    EXPECT_EQ(first->x2 - first->x, P::ScreenWidth);
    EXPECT_EQ(first->y2 - first->y, P::ScreenHeight);
    EXPECT_EQ(first->colour, Ostrel::Black);
    EXPECT_EQ(first->blend, P::Blend::Alpha);
    EXPECT_EQ(first->blendParam, 128);
    // Each button is filled over its whole box, the chosen one pale yellow, opaque.
    auto fillOf = [&](const Box& r) {
      for (const auto& d : draws)
        if (d.op == Fake::Op::Box && d.filled && d.x == r.x && d.y == r.y && d.x2 == r.x + r.w &&
            d.y2 == r.y + r.h)
          return d;
      ADD_FAILURE() << "no fill of a button";
      Fake::DrawCall none{};
      none.op = Fake::Op::Text;
      return none;
    };
    const auto yes = fillOf(b.yes), no = fillOf(b.no);
    EXPECT_EQ(yes.colour == Ostrel::PaleYellow, chosen == P::Answer::Yes);
    EXPECT_EQ(no.colour == Ostrel::PaleYellow, chosen == P::Answer::No);
    EXPECT_EQ(yes.blend, P::Blend::None);
    // The texts in order: the caption, the message's lines one under the other, the labels; each
    // centred on the screen, opaque.
    std::vector<Fake::DrawCall> texts;
    for (const auto& d : draws)
      if (d.op == Fake::Op::Text) texts.push_back(d);
    ASSERT_EQ(texts.size(), 5u);
    const char* const order[] = {"Confirm", "Quit", "now?", "Yes", "No"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].text, order[i]);
      EXPECT_EQ(texts[i].blend, P::Blend::None) << order[i];
      const double centre = texts[i].x + double(texts[i].text.size() * (texts[i].param / 2)) / 2;
      const Box& button = i == 3 ? b.yes : b.no;
      EXPECT_NEAR(centre, i < 3 ? P::ScreenWidth / 2 : button.x + button.w / 2, 1) << order[i];
    }
    EXPECT_EQ(texts[2].y - texts[1].y, texts[1].param) << "a line apart";
    EXPECT_LT(texts[0].param, texts[1].param) << "the caption is smaller than the message";
  }
}

}  // namespace
