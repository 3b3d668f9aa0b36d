// The story player over the recording platform: the typing click, two-byte characters, the
// speaker's place, the picture slides, what building leaves out, and the clean-up of a story
// scene whose window closes.
#include "scenes/drama.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/frame_loop.h"
#include "core/sound_list.h"
#include "core/transition.h"
#include "input/controller.h"
#include "platform/fake/fake_platform.h"
#include "scenes/app_state.h"
#include "scenes/story_scenes.h"
#include "textres/text_table.h"

using namespace Ostrel;
namespace Fake = Ostrel::Platform::Fake;

namespace {

constexpr uint32_t DecideBit = 0x10;   // Z
constexpr uint32_t PauseBit = 0x2000;  // Enter

// Sets a key's text, given as the bytes of a language file.
const char* text(const char* key, const std::string& fileBytes) {
  TheTextTable()[key] = GameText(fileBytes);
  return key;
}

// Two-byte characters in the language file and as they are drawn.
const std::string A = "\x82\xa0", AUtf8 = "\xE3\x81\x82";
const std::string I = "\x82\xa2", IUtf8 = "\xE3\x81\x84";
const std::string Kanji = "\x88\x9f", KanjiUtf8 = "\xE4\xBA\x9C";

std::vector<Fake::DrawCall> drawn(Fake::Op op) {
  std::vector<Fake::DrawCall> out;
  for (const auto& d : Fake::draws())
    if (d.op == op) out.push_back(d);
  return out;
}

// A script over an open fade, driven frame by frame as a story scene drives it.
struct Rig {
  explicit Rig(const SoundList& click) : script(transition, controller, click) {
    transition.kind = Transition::Fade;
  }
  // One frame: the controller, the transition, the script, then its drawing.
  bool frame(uint32_t input = 0) {
    Fake::setInputWord(input);
    controller.update();
    transition.update();
    const bool going = script.update();
    Fake::clearDraws();
    script.draw();
    return going;
  }
  // Begins and plays until the script reaches its commands.
  void open(Transition::Kind endKind = Transition::Shutter) {
    script.begin(endKind);
    while (script.phase != Drama::Script::Phase::Play) frame();
  }

  Transition transition;
  CtrlrKeyPad controller;
  Drama::Script script;
};

class Story : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(OSTREL_SOURCE_GAME_DIR);
    Fake::reset();
    Fake::setSoundsLoad(true);
    click.load("data/se/char.ogg", 1);
  }
  void TearDown() override { click.release(); }

  // Whether the click sounded since the last question; the short click has ended by then.
  bool clicked() {
    bool any = false;
    for (const auto& call : Fake::sounds())
      any = any || (call.op == Fake::SoundOp::Play && call.handle == click.handle(0));
    Fake::clearSounds();
    Fake::setSoundPlaying(click.handle(0), false);
    return any;
  }

  SoundList click;
};

TEST_F(Story, ClicksOnEachNewCharacterButSpacesAndShowsNoHalfCharacter) {
  struct Case {
    const char* name;
    std::string line;
    std::vector<int> clicksAt;       // bytes shown when a click sounded
    std::vector<std::string> shown;  // the distinct texts drawn while typing, in order
  };
  const Case cases[] = {
      // The last byte arrives with the line's end and so never clicks.
      {"spaces", "ab  c d", {1, 2, 5}, {"", "a", "ab", "ab ", "ab  ", "ab  c", "ab  c ", "ab  c d"}},
      // A two-byte character appears whole, after its second byte, with one click.
      {"two_byte", A + I + "z", {2, 4}, {"", AUtf8, AUtf8 + IUtf8, AUtf8 + IUtf8 + "z"}},
      // 0x9F can be a second byte: walking from the start tells it from a first one.
      {"second_byte_like_a_first",
       Kanji + Kanji + ".",
       {2, 4},
       {"", KanjiUtf8, KanjiUtf8 + KanjiUtf8, KanjiUtf8 + KanjiUtf8 + "."}},
      {"spaces_only", "     ", {}, {"", " ", "  ", "   ", "    ", "     "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(click);
    rig.script.addText(text("LINE", c.line));
    rig.open();
    std::vector<int> clicks;
    std::vector<std::string> shown;
    int frames = 0;
    while (rig.script.currentKind() == Drama::Text && rig.script.step < 2) {
      rig.frame();
      ++frames;
      if (clicked()) clicks.push_back(rig.script.typed / Drama::TypedPerByte);
      const auto lines = drawn(Fake::Op::Text);
      ASSERT_EQ(lines.size(), 1u);
      if (shown.empty() || shown.back() != lines[0].text) shown.push_back(lines[0].text);
    }
    EXPECT_EQ(clicks, c.clicksAt);
    EXPECT_EQ(shown, c.shown);
    // 0.3 bytes of the file a frame: the line is whole once typed reaches 50 per byte.
    EXPECT_EQ(frames, int((c.line.size() * 50 + 14) / 15));
  }
}

TEST_F(Story, TheSpeakerStandsLeftOfAndAboveTheCentredLine) {
  Rig rig(click);
  rig.script.addSpeaker(text("WHO", "Someone"));
  rig.script.addText(text("LINE", "0123456789"));  // 140 pixels in the recording font
  rig.open();
  rig.frame();  // the speaker
  rig.frame();  // the first frame of typing
  const auto lines = drawn(Fake::Op::Text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].x, (1366 - 140) / 2);
  EXPECT_EQ(lines[0].y, 540);
  EXPECT_EQ(lines[0].colour, Platform::rgb(255, 255, 255));
  EXPECT_EQ(lines[0].param, 28) << "font size";
  EXPECT_EQ(lines[1].text, "Someone");
  EXPECT_EQ(lines[1].x, (1366 - 140) / 2 - 28);
  EXPECT_EQ(lines[1].y, 490);
  EXPECT_EQ(lines[1].colour, Platform::rgb(255, 255, 128));
}

// The dump writes the speaker as a JSON string of its UTF-8 letters; a missing one is null.
TEST_F(Story, TheDumpNamesTheSpeaker) {
  const struct {
    const char* key;
    std::string fileBytes, json;
  } cases[] = {
      {nullptr, "", "null"},
      {"WHO", "The \"old\" c\\o", R"("The \"old\" c\\o")"},
      {"WHO_JA", Kanji + A + "\t", "\"" + KanjiUtf8 + AUtf8 + "\\u0009\""},
      {"NO_SUCH_SPEAKER", "", R"("NO_SUCH_SPEAKER")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Rig rig(click);
    rig.script.addSpeaker(c.key && !c.fileBytes.empty() ? text(c.key, c.fileBytes) : c.key);
    rig.script.addText(text("LINE", "x"));
    rig.open();
    rig.frame();
    EXPECT_EQ(rig.script.stateDump(),
              R"("drama":{"index":1,"kind":1,"step":0,"typed":0,"pictureX":0,"speaker":)" + c.json + "}");
  }
}

TEST_F(Story, AnOldPictureSlidesOutIn31FramesAndTheNewOneIn31) {
  Rig rig(click);
  rig.script.addPicture("data/gph/opening1.png");
  rig.script.addPicture("data/gph/opening2.png");
  rig.script.addText(text("LINE", "x"));
  rig.open();
  const int first = rig.script.commands[0].argument.image;
  const int second = rig.script.commands[1].argument.image;
  std::vector<std::pair<int, int>> seen;  // (handle, x) drawn each frame
  for (int i = 0; rig.script.currentKind() == Drama::Picture; ++i) {
    rig.frame(i % 2 ? PauseBit : 0);  // skip does nothing while a picture slides
    for (const auto& d : drawn(Fake::Op::Image)) {
      seen.emplace_back(d.handle, int(d.x));
      EXPECT_EQ(d.y, 120);
      EXPECT_FALSE(d.transparent);
    }
  }
  ASSERT_EQ(seen.size(), 62u);
  EXPECT_EQ(seen[0], std::make_pair(first, 413));
  EXPECT_EQ(seen[29], std::make_pair(first, -457));
  EXPECT_EQ(seen[30], std::make_pair(second, 1366));  // taken at -487, drawn at the right edge
  EXPECT_EQ(seen[31], std::make_pair(second, 1336));
  EXPECT_EQ(seen[61], std::make_pair(second, 443));
  EXPECT_EQ(rig.script.currentKind(), Drama::Text);
}

TEST_F(Story, BuildingLeavesOutMissingPicturesAndLongTexts) {
  Rig rig(click);
  rig.script.addPicture("data/gph/no_such_picture.png");
  rig.script.addText(text("LONG", std::string(256, 'x')));
  rig.script.addText(text("LONGEST_KEPT", std::string(255, 'x')));
  // Lengths are the file's: 128 two-byte characters are too long, 127 and a space are kept,
  // although their UTF-8 is longer.
  std::string japanese;
  for (int i = 0; i < 128; ++i) japanese += A;
  rig.script.addText(text("LONG_JAPANESE", japanese));
  rig.script.addText(text("LONGEST_JAPANESE", japanese.substr(2) + " "));
  rig.script.addText("NO_SUCH_KEY");  // shows its key
  ASSERT_EQ(rig.script.commands.size(), 3u);
  EXPECT_EQ(rig.script.commands[0].argument.text->fileBytes(), 255);
  EXPECT_EQ(rig.script.commands[1].argument.text->fileBytes(), 255);
  EXPECT_EQ(rig.script.commands[1].argument.text->utf8().size(), 127u * 3 + 1);
  EXPECT_EQ(rig.script.commands[2].argument.text->utf8(), "NO_SUCH_KEY");
  rig.script.begin(Transition::Fade);
  EXPECT_EQ(rig.script.pictureHandle, -1);
  EXPECT_EQ(rig.script.index, 0);
  EXPECT_EQ(rig.script.commands.back().kind, Drama::End);
}

TEST_F(Story, SkipPassesPicturesAndSpeakersUnseenAndTheEndFadesOut) {
  Rig rig(click);
  rig.script.addText(text("L1", "first line"));
  rig.script.addPicture("data/gph/opening2.png");
  rig.script.addSpeaker(text("WHO", "Someone"));
  rig.script.addText(text("L2", "second line"));
  rig.open(Transition::Fade);
  rig.frame();
  rig.frame(PauseBit);
  EXPECT_EQ(rig.script.currentKind(), Drama::End);
  EXPECT_EQ(rig.script.pictureHandle, -1);
  EXPECT_EQ(rig.script.speaker, nullptr);
  EXPECT_TRUE(rig.frame());
  EXPECT_EQ(rig.script.phase, Drama::Script::Phase::WaitForClosing);
  EXPECT_EQ(rig.transition.direction, Transition::Closing);
  int frames = 0;
  while (rig.frame()) ++frames;
  EXPECT_EQ(frames, 33) << "a fade closes in 34 frames";
}

// The opening's clean-up when the window closes before its first frame: no frame, the music
// stopped, every picture released.
TEST(StoryScene, ClosingTheWindowStopsTheMusicAndReleasesThePictures) {
  std::filesystem::current_path(OSTREL_SOURCE_GAME_DIR);
  Fake::reset();
  AppState app("");
  app.controller = std::make_unique<CtrlrKeyPad>();
  app.musicOn = true;
  app.scene = Scene::Opening;
  Fake::setMessagesResult(-1);
  Fake::clearSounds();
  const int before = Platform::loadImage("data/gph/title.png");
  runScene(app, *StoryScene::opening(app));
  const int after = Platform::loadImage("data/gph/title.png");
  EXPECT_TRUE(app.windowClosing);
  EXPECT_EQ(Fake::presentCount(), 0);
  EXPECT_EQ(app.running, nullptr);
  ASSERT_EQ(after - before - 1, 3) << "the three opening pictures";
  for (int h = before + 1; h < after; ++h) EXPECT_EQ(Fake::image(h), nullptr) << "handle " << h << " kept";
  std::vector<Fake::SoundOp> music;
  for (const auto& call : Fake::sounds())
    if (call.handle == -1) music.push_back(call.op);
  EXPECT_EQ(music, (std::vector<Fake::SoundOp>{Fake::SoundOp::MusicPlay, Fake::SoundOp::MusicStop}));
  EXPECT_EQ(Fake::sounds().front().path, "data/bgm/opening.ogg");
  EXPECT_EQ(Fake::sounds().front().value, 0) << "played once, not looped";
}

}  // namespace

namespace {

// A whole line that waits for the player gets the key hint at the foot of the screen: nothing for
// four seconds, then a second of fading in to a faint grey; it goes with the line.
TEST_F(Story, AWaitingLineFadesTheKeyHintInAfterFourSeconds) {
  Rig rig(click);
  rig.script.addText(text("LINE", "0123456789"));
  rig.script.addText(text("NEXT", "abc"));
  text("STORY_HINT", "Z: next");
  rig.open();
  rig.frame(DecideBit);  // the whole line at once
  ASSERT_EQ(rig.script.step, 2);
  rig.frame();  // the key goes up
  auto hint = [] {
    std::vector<Fake::DrawCall> out;
    for (const auto& d : drawn(Fake::Op::Text))
      if (d.text == "Z: next") out.push_back(d);
    return out;
  };
  // Waited frames, counted from the frame that showed the whole line: (frames, alpha or 0).
  int waited = 2;
  const std::pair<int, int> seen[] = {{240, 0}, {241, 2}, {270, 88}, {300, 176}, {900, 176}};
  for (const auto& [frames, alpha] : seen) {
    while (waited < frames) {
      rig.frame();
      ++waited;
    }
    const auto shown = hint();
    if (alpha == 0) {
      EXPECT_TRUE(shown.empty()) << frames;
      continue;
    }
    ASSERT_EQ(shown.size(), 1u) << frames;
    EXPECT_EQ(shown[0].blend, Platform::Blend::Alpha) << frames;
    EXPECT_EQ(shown[0].blendParam, alpha) << frames;
    EXPECT_EQ(shown[0].param, 18) << "font size";
    EXPECT_EQ(shown[0].x, (1366 - 7 * 9) / 2) << "centred";
    EXPECT_EQ(shown[0].y, 736);
    // Well below the line, which stays as it was, in white at its own size.
    const auto lines = drawn(Fake::Op::Text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "0123456789");
    EXPECT_EQ(lines[0].param, 28);
    EXPECT_EQ(lines[0].blend, Platform::Blend::None);
    EXPECT_GT(shown[0].y, lines[0].y + 28 * 2);
  }
  // The hint leaves the story's draw settings as it found them.
  EXPECT_EQ(Platform::fontSize(), 28);
  // Going on takes the hint away at once, and the next line waits its own four seconds.
  rig.frame(DecideBit);
  EXPECT_TRUE(hint().empty());
  rig.frame(DecideBit);
  for (int f = 0; f < 200; ++f) rig.frame();
  EXPECT_EQ(rig.script.step, 2);
  EXPECT_TRUE(hint().empty());
}

}  // namespace
