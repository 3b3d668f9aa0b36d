// The look of a yes/no question in the game's window: a small panel over the darkened last
// picture, drawn with the platform's primitives for the questions the platform asks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace Ostrel {

class QuestionPanel final : public Platform::QuestionPainter {
 public:
  Platform::QuestionButtons layOut(std::string_view text, std::string_view caption, std::string_view yes,
                                   std::string_view no) override;
  void draw(Platform::Answer selected) override;

 private:
  using Box = Platform::QuestionButtons::Box;
  Box panel, yesButton, noButton;
  std::string caption, yesLabel, noLabel;
  std::vector<std::string> lines;  // of the message
  int captionY = 0, messageY = 0;
};

// The program's one panel, which start-up gives the platform.
QuestionPanel& questionPanel();

}  // namespace Ostrel
