// The opening story, into the first stage, and the ending with the credits, back to the title.
#pragma once

#include <memory>
#include <string>

#include "core/sound_list.h"
#include "scenes/credit.h"
#include "scenes/drama.h"
#include "scenes/game_scene.h"

namespace Ostrel {

// A story: its script played once with its music, then the scene that follows.
class StoryScene final : public GameScene {
 public:
  // The opening: the harbour city, the Professor's observatory, the roof with his assistant;
  // the shutter closes on it and play opens it on the first stage.
  static std::unique_ptr<StoryScene> opening(AppState& app);
  // The ending with the credits' roll, fading to black before the title fades in.
  static std::unique_ptr<StoryScene> ending(AppState& app);

  ~StoryScene() override;
  Scene id() const override { return self; }
  void enter() override;
  void update() override;
  void draw() const override;
  void leave() override;
  // The script's fields and, during the ending's roll, where the credits stand.
  std::string dumpFields() const override;

 private:
  StoryScene(AppState& app, Scene self, Scene following, Transition::Kind endKind, const char* music);

  AppState& app;
  Scene self;
  Scene following;
  Transition::Kind endKind;
  const char* music;
  std::unique_ptr<Credit> roll;  // the ending's credits; null in the opening
  SoundList typing;              // a story text shows a new character
  Drama::Script script;
};

}  // namespace Ostrel
