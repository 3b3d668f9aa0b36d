// The pause: its layout for the stage's kinds, the slide that must finish before play resumes,
// the music volume while paused, and the overlay it draws.
#include "round/pause_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../round/manager_fixture.h"
#include "core/colours.h"
#include "core/sprite_sheet.h"
#include "display/field_display.h"
#include "display/overlays.h"
#include "display/round_display.h"
#include "display_fixture.h"
#include "input/controller.h"
#include "pieces/piece_bag.h"
#include "round/manager.h"
#include "round/overlay_dump.h"
#include "scenery/scenery.h"
#include "textres/format.h"
#include "textres/text_table.h"

using namespace Ostrel;
using namespace Ostrel::Testing;

namespace {

constexpr uint32_t PauseBit = 0x2000;  // Enter
constexpr int StickIndex = 0, SIndex = 3, SquareIndex = 5;

class PauseTest : public InGameFolder {
 protected:
  void SetUp() override {
    InGameFolder::SetUp();
    controller = std::make_unique<CtrlrKeyPad>();
    sounds = std::make_unique<RoundSounds>();
    sounds->load();
    round = std::make_unique<Manager>(*controller, *sounds);
    fixture = std::make_unique<Manager::Fixture>(*round);
    press(0);
    Fake::clearSounds();
  }
  void TearDown() override {
    fixture.reset();
    round.reset();
    sounds.reset();
  }

  PauseScreen& pause() { return fixture->pause(); }
  void press(uint32_t word) {
    Fake::setInputWord(word);
    controller->update();
  }
  // The first n kinds of the catalogue, each with weight 1.
  void kinds(int n) {
    ratios() = {};
    for (int k = 0; k < n; ++k) ratios()[k] = 1;
  }
  PieceRatioTable& ratios() { return fixture->stage().PieceRatios; }
  void layout() { pause().layoutPauseScreen(ratios()); }
  void update() { pause().updatePause(controller.get(), sounds->pause, sounds->resume); }
  static std::vector<int> musicVolumes() {
    std::vector<int> out;
    for (const auto& call : Fake::sounds())
      if (call.op == Fake::SoundOp::MusicVolume) out.push_back(call.value);
    return out;
  }

  std::unique_ptr<RoundSounds> sounds;
  std::unique_ptr<Manager> round;
  std::unique_ptr<Manager::Fixture> fixture;
  std::unique_ptr<CtrlrKeyPad> controller;
};

TEST_F(PauseTest, LayoutFollowsTheNumberOfKinds) {
  struct Case {
    int n;
    int32_t columns, x, y;
  };
  const Case cases[] = {
      {0, 11, 683, 318},   // an empty list
      {7, 11, 347, 318},   // one row
      {11, 11, 155, 318},  // the widest single row
      {12, 6, 395, 240},   // two rows of six
      {22, 11, 155, 240},  // two rows of eleven
      {23, 8, 299, 162},   // three rows
      {26, 9, 251, 162},   // 26 / 3 rounds up to nine: three rows
      {37, 12, 107, 84},   // four rows, the last with one shape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n = " << c.n);
    kinds(c.n);
    pause().slide = 0;
    layout();
    EXPECT_EQ(pause().columns, c.columns);
    EXPECT_EQ(pause().originX, c.x);
    EXPECT_EQ(pause().originY, c.y);
    EXPECT_EQ(pause().slide, 1366);
  }
}

TEST_F(PauseTest, SlidesInForFiftyTwoFramesBeforeAPressCanResume) {
  kinds(7);
  layout();
  press(0);
  update();
  EXPECT_FALSE(pause().paused);
  EXPECT_TRUE(Fake::sounds().empty());

  press(PauseBit);
  update();
  ASSERT_TRUE(pause().paused);
  EXPECT_EQ(pause().slide, 1366) << "the pausing frame does not slide yet";
  EXPECT_EQ(Fake::sounds().front().handle, sounds->pause);
  EXPECT_EQ(musicVolumes(), std::vector<int>{128});

  std::vector<int32_t> slides;
  for (int frame = 1; frame <= 52; ++frame) {
    press(frame == 30 ? PauseBit : 0);  // a press during the slide is ignored
    update();
    slides.push_back(pause().slide);
    ASSERT_TRUE(pause().paused) << "frame " << frame;
  }
  EXPECT_EQ(std::vector<int32_t>(slides.begin(), slides.begin() + 4),
            (std::vector<int32_t>{1229, 1106, 995, 895}));
  EXPECT_EQ(slides[50], 1);
  EXPECT_EQ(slides[51], 0);

  press(0);
  update();
  EXPECT_TRUE(pause().paused) << "resting without a press";
  Fake::clearSounds();
  press(PauseBit);
  update();
  EXPECT_FALSE(pause().paused);
  EXPECT_EQ(pause().slide, 1366) << "the next pause slides in again";
  ASSERT_FALSE(Fake::sounds().empty());
  EXPECT_EQ(Fake::sounds().front().op, Fake::SoundOp::Play);
  EXPECT_EQ(Fake::sounds().front().handle, sounds->resume);
  EXPECT_EQ(musicVolumes(), std::vector<int>{255});

  press(0);
  update();
  EXPECT_EQ(pause().slide, 1366) << "the slide runs only while paused";
}

class PauseDrawing : public PauseTest {
 protected:
  void SetUp() override {
    PauseTest::SetUp();
    sheet = std::make_unique<SpriteSheet>();
    TheSpriteSheet = sheet.get();
    Platform::setFontSize(24);  // the play scene's font; every character is 12 pixels wide here
    fixture->setPiecesLanded(42);
  }
  void TearDown() override {
    TheSpriteSheet = nullptr;
    PauseTest::TearDown();
  }
  int block(int colour) const { return (*sheet)[Sprite::Block + colour]; }
  std::unique_ptr<SpriteSheet> sheet;
};

TEST_F(PauseDrawing, ListsTheShapesResting) {
  ratios() = {};
  ratios()[StickIndex] = 2;
  ratios()[SIndex] = 8;
  ratios()[SquareIndex] = 1;
  layout();  // one row of three cells from x 539, y 318
  pause().paused = true;
  pause().slide = 0;
  Fake::clearDraws();
  drawPauseScreen(round->view());

  struct Expected {
    Fake::Op op;
    int handle;
    int x, y;
    const char* text;
  };
  const Expected expected[] = {
      {Fake::Op::Box, 0, 0, 0, nullptr},
      {Fake::Op::Box, 0, 531, 310, nullptr},  // the list's panel
      // The heading, centred over the three cells and above their panel: 12 characters of 10 pixels.
      {Fake::Op::Text, 0, 623, 284, "PAUSE_PIECES"},
      // The stick fills its whole 4-cell grid's height.
      {Fake::Op::Image, block(0), 563, 318, nullptr},
      {Fake::Op::Image, block(0), 563, 342, nullptr},
      {Fake::Op::Image, block(0), 563, 366, nullptr},
      {Fake::Op::Image, block(0), 563, 390, nullptr},
      {Fake::Op::Text, 0, 575, 426, "x2"},
      // The S: its 3-cell grid centred, its lower blocks on the bottom of the cell.
      {Fake::Op::Image, block(1), 671, 366, nullptr},
      {Fake::Op::Image, block(1), 695, 366, nullptr},
      {Fake::Op::Image, block(1), 647, 390, nullptr},
      {Fake::Op::Image, block(1), 671, 390, nullptr},
      {Fake::Op::Text, 0, 671, 426, "x8"},
      {Fake::Op::Image, block(6), 755, 366, nullptr},
      {Fake::Op::Image, block(6), 779, 366, nullptr},
      {Fake::Op::Image, block(6), 755, 390, nullptr},
      {Fake::Op::Image, block(6), 779, 390, nullptr},
      {Fake::Op::Text, 0, 767, 426, "x1"},
      // Missing keys show as themselves: "PAUSE_MSG" is 108 pixels wide.
      {Fake::Op::Text, 0, 629, 696, "PAUSE_MSG"},
      // Centred in the band below the message: 17 characters, 204 pixels.
      {Fake::Op::Text, 0, 581, 726, "TOTAL_LANDING: 42"},
  };
  const auto drawn = pictures();
  ASSERT_EQ(drawn.size(), std::size(expected));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "draw " << i);
    const Expected& e = expected[i];
    EXPECT_EQ(drawn[i].op, e.op);
    EXPECT_EQ(drawn[i].x, e.x);
    EXPECT_EQ(drawn[i].y, e.y);
    if (e.op == Fake::Op::Image) {
      EXPECT_EQ(drawn[i].handle, e.handle);
    }
    if (e.op == Fake::Op::Text) {
      EXPECT_EQ(drawn[i].text, e.text);
      EXPECT_EQ(drawn[i].colour, std::string(e.text) == "PAUSE_PIECES" ? PaleYellow : White);
      EXPECT_EQ(drawn[i].edge, Black);
    }
  }
  // A half-dark veil over the whole screen, with blending off again afterwards.
  const Fake::DrawCall& veil = drawn[0];
  EXPECT_EQ(veil.x2, 1366);
  EXPECT_EQ(veil.y2, 768);
  EXPECT_TRUE(veil.filled);
  EXPECT_EQ(veil.colour, Black);
  EXPECT_EQ(veil.blend, Platform::Blend::Alpha);
  EXPECT_EQ(veil.blendParam, 128);
  // A second one behind the cells, 8 pixels around them and down to the weights' foot.
  const Fake::DrawCall& panel = drawn[1];
  EXPECT_EQ(panel.x2, 539 + 3 * 96 + 8);
  EXPECT_EQ(panel.y2, 318 + 108 + 24 + 8);
  EXPECT_TRUE(panel.filled);
  EXPECT_EQ(panel.colour, Black);
  EXPECT_EQ(panel.blend, Platform::Blend::Alpha);
  EXPECT_EQ(panel.blendParam, 128);
  EXPECT_EQ(drawn[2].blend, Platform::Blend::None);
}

TEST_F(PauseDrawing, LaterRowsAndTheSlideMoveTheCells) {
  kinds(12);
  layout();  // two rows of six from x 395, y 240
  pause().paused = true;
  pause().slide = 995;
  Fake::clearDraws();
  drawPauseScreen(round->view());
  std::vector<Fake::DrawCall> weights;
  for (const auto& d : pictures())
    if (d.op == Fake::Op::Text && d.text == "x1") weights.push_back(d);
  ASSERT_EQ(weights.size(), 12u);
  EXPECT_EQ(weights[5].x, 395 + 5 * 96 + 36 + 995);
  EXPECT_EQ(weights[5].y, 348);
  EXPECT_EQ(weights[6].x, 395 + 36 + 995) << "the seventh starts the second row";
  EXPECT_EQ(weights[6].y, 240 + 156 + 108);
  // The panel behind the list slides with it.
  std::vector<Fake::DrawCall> boxes;
  for (const auto& d : pictures())
    if (d.op == Fake::Op::Box) boxes.push_back(d);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].x, 395 + 995 - 8);
  EXPECT_EQ(boxes[1].x2, 395 + 6 * 96 + 995 + 8);
  EXPECT_EQ(boxes[1].y2, 240 + 156 + 108 + 24 + 8);
}

TEST_F(PauseDrawing, NothingShowsWhilePlaying) {
  kinds(7);
  layout();
  Fake::clearDraws();
  drawPauseScreen(round->view());
  EXPECT_TRUE(Fake::draws().empty());
}

// Where things stand on the screen, as rectangles from the recorded draws (x2, y2 exclusive).
struct Rect {
  int x1, y1, x2, y2;
  bool meets(const Rect& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
  bool holds(const Rect& o) const { return x1 <= o.x1 && y1 <= o.y1 && o.x2 <= x2 && o.y2 <= y2; }
};
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
}

Rect rectOf(const Fake::DrawCall& d) {
  const int x = int(d.x), y = int(d.y);
  switch (d.op) {
    case Fake::Op::Image: {
      const Fake::ImageInfo* info = Fake::image(d.handle);
      return {x, y, x + (info ? info->w : 0), y + (info ? info->h : 0)};
    }
    case Fake::Op::Text:  // the recording font: size / 2 pixels a byte, one size high
      return {x, y, x + int(d.text.size()) * (d.param / 2), y + d.param};
    default:
      return {x, y, int(d.x2), int(d.y2)};
  }
}

// Everything one drawing put on the screen.
template <typename Draw>
std::vector<Rect> drawnBy(Draw draw) {
  Fake::clearDraws();
  draw();
  std::vector<Rect> out;
  for (const auto& d : Fake::draws())
    if (d.op == Fake::Op::Image || d.op == Fake::Op::ImageStretched || d.op == Fake::Op::Box ||
        d.op == Fake::Op::Text)
      out.push_back(rectOf(d));
  return out;
}

// The pause screen over a round in play, in both languages, for short and long lists, few and many
// lives and counts of one to four digits: the message and the count overlap nothing of the round's
// status nor each other, and the list (which may cover the next-piece box) stands on its panel.
TEST_F(PauseDrawing, ItsTextsStayClearOfTheGaugeTheLivesAndTheNextBox) {
  fixture->piece().next = StickIndex;
  fixture->score().points = 123456;
  fixture->score().digitCount = 6;
  const Scenery scenery;
  const OverlayPictures overlay;
  const RoundView view{round->view(), scenery.colourKeys, overlay};
  const Rect screen{0, 0, 1366, 768};
  struct Part {
    const char* name;
    std::vector<Rect> rects;
  };
  for (const char* language : {"en", "ja"}) {
    TheTextTable().clear();
    LoadTextTable(FormatShared("text/%s.txt", language));
    for (int n : {7, 23, 37}) {
      kinds(n);
      layout();
      pause().paused = true;
      pause().slide = 0;
      for (int32_t lives : {1, 3, 5}) {
        fixture->setLives(lives);
        const std::vector<Part> status = {
            {"the gauge", drawnBy([&] { drawHeightGauge(view); })},
            {"the lives", drawnBy([&] { drawLives(round->view()); })},
            {"the next box", drawnBy([&] { drawNextPiece(fixture->piece().next); })},
            {"the score", drawnBy([&] { drawScore(fixture->score()); })},
        };
        for (const auto& part : status) ASSERT_FALSE(part.rects.empty()) << part.name << " drew nothing";
        for (int32_t landed : {1, 42, 999, 1234}) {
          SCOPED_TRACE(testing::Message()
                       << language << ", " << n << " kinds, " << lives << " lives, " << landed << " landed");
          fixture->setPiecesLanded(landed);
          Fake::clearDraws();
          drawPauseScreen(round->view());
          // The veil, the panel, the list's heading, then the list; the message and the count
          // come last.
          const auto drawn = pictures();
          ASSERT_GE(drawn.size(), 5u);
          const Rect panel = rectOf(drawn[1]);
          ASSERT_EQ(drawn[1].op, Fake::Op::Box);
          EXPECT_EQ(drawn[1].blend, Platform::Blend::Alpha);
          ASSERT_EQ(drawn[2].op, Fake::Op::Text);
          EXPECT_EQ(drawn[2].text, LookupText("PAUSE_PIECES"));
          std::vector<Rect> texts;
          for (std::size_t i = 3; i < drawn.size(); ++i) {
            const Rect r = rectOf(drawn[i]);
            if (i + 2 >= drawn.size()) {
              ASSERT_EQ(drawn[i].op, Fake::Op::Text);
              texts.push_back(r);
            } else {
              EXPECT_TRUE(panel.holds(r)) << r << " of the list is off its panel " << panel;
            }
          }
          EXPECT_FALSE(texts[0].meets(texts[1]))
              << "the message " << texts[0] << " and the count " << texts[1];
          texts.push_back(rectOf(drawn[2]));  // the heading keeps clear of the same things
          for (const Rect& text : texts) {
            EXPECT_TRUE(screen.holds(text)) << text << " leaves the screen";
            EXPECT_FALSE(text.meets(panel)) << text << " on the list's panel " << panel;
            for (const auto& part : status)
              for (const Rect& r : part.rects)
                EXPECT_FALSE(text.meets(r)) << text << " over " << part.name << " " << r;
          }
          // The panel darkens the list's place only: the status beside it stays as bright as it was.
          for (const auto& part : status) {
            if (std::string(part.name) == "the next box") continue;  // a long list covers it
            for (const Rect& r : part.rects) EXPECT_FALSE(panel.meets(r)) << "the panel over " << part.name;
          }
        }
      }
    }
  }
  TheTextTable().clear();
}

TEST_F(PauseTest, DumpShowsTheOverlaysAndTheJinglesVolume) {
  fixture->countdown().counter = 705;
  fixture->countdown().step = 1;
  fixture->banner().counter = 405;
  fixture->banner().kind = BannerKind::Bonus;
  fixture->pause().paused = true;
  fixture->pause().slide = 995;
  Platform::setSoundVolume(sounds->missJingle, 77);
  EXPECT_EQ(overlayDumpFields(round->view(), *sounds),
            "\"countdown\":{\"counter\":705,\"step\":1},\"banner\":{\"counter\":405,\"kind\":1},"
            "\"pause\":{\"paused\":true,\"slide\":995},\"missJingleVolume\":77");
}

}  // namespace
