// The title scene: its menu, the music switch, and the hand-over to a new or continued game.
#include "scenes/title.h"

#include <cstdio>

#include "core/colours.h"
#include "core/save_files.h"
#include "core/sprite_sheet.h"
#include "input/controller.h"
#include "platform/json.h"
#include "platform/platform.h"
#include "scenes/app_state.h"
#include "textres/text_table.h"

namespace Ostrel {

namespace {
constexpr int TitleFontSize = 32;
constexpr int TitleX = 311, TitleY = 100;
constexpr int MenuTop = 484;  // NEW GAME's line; each entry 48 pixels lower
constexpr int MenuSpacing = 48;
constexpr int CursorLeft = 36;    // the climber stands this far left of the menu
constexpr int CursorAbove = 8;    // and this far above its entry's text
constexpr int ScoreRight = 1318;  // the high score's lowest digit
constexpr int ScoreY = 24;
constexpr int DigitWidth = 24;
constexpr int LabelGap = 24;  // between the "hiscore" label and the digits
// The scenery climbs one pixel every five frames behind the menu.
constexpr float ClimbPerFrame = 0.2f;
constexpr int32_t MenuEntries = 5;
// The menu stands over pale haze and buildings: its letters get a soft shadow below right and a
// black edge one pixel wider than the font's own, so every backdrop of the climb reads behind them.
constexpr int ShadowOffset = 3;
constexpr int ShadowAlpha = 128;
constexpr int WideEdge = 1;  // pixels of black added around the font's edge
constexpr int Opaque = 255;
constexpr int SoundBuffers = 3;
// CONTINUE without a save to continue is drawn dimmed: it leads nowhere.
constexpr Platform::Colour Unavailable = Platform::rgb(128, 128, 104);

void drawMenuLine(int x, int y, const char* text, Platform::Colour colour = PaleYellow) {
  Platform::setBlendMode(Platform::Blend::Alpha, ShadowAlpha);
  Platform::drawText(x + ShadowOffset, y + ShadowOffset, text, Black, Black);
  Platform::setBlendMode(Platform::Blend::None, Opaque);
  for (int dy = -WideEdge; dy <= WideEdge; ++dy) {
    for (int dx = -WideEdge; dx <= WideEdge; ++dx) {
      if (dx != 0 || dy != 0) Platform::drawText(x + dx, y + dy, text, Black, Black);
    }
  }
  Platform::drawText(x, y, text, colour, Black);
}

void useTitleFont() {
  Platform::setFontSize(TitleFontSize);
  Platform::setFontType(Platform::FontEdged);
}
}  // namespace

void TitleScreen::enter() {
  cursorSound = Platform::loadSound("data/se/cursor.mp3", SoundBuffers);
  decisionSound = Platform::loadSound("data/se/decision.mp3", SoundBuffers);
  useTitleFont();
  saveExists = progressSaved();
  readTexts();
  cursor = saveExists ? Continue : NewGame;
  options = std::make_unique<OptionsScreen>(app, cursorSound, decisionSound);
  escapeHeld = false;
  choice = Choosing;
  titleImage = Platform::loadImage("data/gph/title.png");
  hiscoreImage = Platform::loadImage("data/gph/hiscore.png");
  int h = 0;
  Platform::imageSize(hiscoreImage, &hiscoreWidth, &h);

  // The title fades in from black.
  app.transition.kind = Transition::Fade;
  app.transition.direction = Transition::Opening;
  app.transition.setFadeProgress(Transition::FadeOpaque);
  app.scenery.viewBottom = 0;
  app.scenery.resetScenery();
  viewHeight = 0.0f;
}

void TitleScreen::update() {
  const bool idle = app.transition.direction == Transition::AtRest;
  if (choice == NewGameChosen && idle) app.changeScene(Scene::Opening);
  if (choice == ContinueChosen && idle) app.changeScene(Scene::Play);
  // Escape that closed the options must be let go before it can ask to quit.
  if (escapeHeld) {
    escapeHeld = Platform::keyDown(Platform::Key::Escape);
    app.escapeTaken = escapeHeld;
  }
  if (options->isOpen()) {
    options->update();
    if (options->takeLanguageChange()) readTexts();
    escapeHeld = !options->isOpen();
  } else if (choice == Choosing && idle) {
    // Input is read only while choosing and with the screen still.
    readMenu();
  }

  viewHeight -= ClimbPerFrame;
  app.scenery.viewBottom = int32_t(viewHeight);
  app.updateScenery();
}

void TitleScreen::leave() {
  // A window closed over the options still keeps what was chosen.
  if (options && options->isOpen()) options->close();
  options.reset();
  Platform::releaseImage(titleImage);
  Platform::releaseImage(hiscoreImage);
  titleImage = hiscoreImage = -1;
  Platform::releaseSound(cursorSound);
  Platform::releaseSound(decisionSound);
  cursorSound = decisionSound = -1;
}

void TitleScreen::readTexts() {
  useTitleFont();
  newGameText = LookupText("NEW_GAME");
  continueText = LookupText("CONTINUE");
  optionsText = LookupText("OPTIONS");
  exitText = LookupText("EXIT");
  menuX = (ScreenWidth - Platform::textWidth(newGameText)) / 2;
}

void TitleScreen::readMenu() {
  CtrlrBase& controller = *app.controller;
  controller.update();
  if (controller.downPressed()) {
    cursor = (cursor + 1) % MenuEntries;
    Platform::playSound(cursorSound);
  } else if (controller.upPressed()) {
    cursor = (cursor + MenuEntries - 1) % MenuEntries;
    Platform::playSound(cursorSound);
  } else if (controller.decidePressed() || controller.pausePressed()) {
    Platform::playSound(decisionSound);
    switch (cursor) {
      case NewGame:
        app.transition.start(Transition::Fade);
        app.continueGame = false;
        choice = NewGameChosen;
        break;
      case Continue:
        // Without a save there is nothing to continue: only the sound answers.
        if (saveExists) {
          app.transition.start(Transition::Shutter);
          app.continueGame = true;
          choice = ContinueChosen;
        }
        break;
      case MusicSwitch:
        app.musicOn = !app.musicOn;
        break;
      case Options:
        options->open();
        break;
      case Exit:
        app.changeScene(Scene::Quit);
        break;
      default:
        break;
    }
  }
}

void TitleScreen::draw() const {
  app.scenery.drawScenery();
  if (options && options->isOpen()) {
    options->draw();
    return;
  }
  useTitleFont();
  Platform::drawImage(TitleX, TitleY, titleImage, true);
  const char* lines[MenuEntries] = {newGameText, continueText, app.musicOn ? "BGM: ON" : "BGM: OFF",
                                    optionsText, exitText};
  for (int i = 0; i < MenuEntries; ++i) {
    drawMenuLine(menuX, MenuTop + MenuSpacing * i, lines[i],
                 i == Continue && !saveExists ? Unavailable : PaleYellow);
  }
  if (!TheSpriteSheet) return;
  const SpriteSheet& sheet = *TheSpriteSheet;
  Platform::drawImage(menuX - CursorLeft, MenuTop - CursorAbove + MenuSpacing * cursor,
                      sheet[Sprite::Climber], true);

  // The high score, lowest digit first, leftwards; a score of 0 still shows its "0".
  int x = ScoreRight;
  int64_t value = app.highScore < 0 ? 0 : app.highScore;
  do {
    Platform::drawImage(x, ScoreY, sheet[Sprite::Digit + int(value % 10)], true);
    value /= 10;
    x -= DigitWidth;
  } while (value > 0);
  Platform::drawImage(x + DigitWidth - LabelGap - hiscoreWidth, ScoreY, hiscoreImage, true);
}

std::string TitleScreen::dumpFields() const {
  Json::Members d;
  d.add("cursor", int32_t(cursor)).add("choice", int32_t(choice)).add("saveExists", saveExists);
  d.add("viewHeight", viewHeight);
  // Only while open, so the title's dumps read as before for a player who never opens it.
  if (options && options->isOpen()) d.raw("options", "{" + options->dumpFields() + "}");
  return d.str();
}

}  // namespace Ostrel
