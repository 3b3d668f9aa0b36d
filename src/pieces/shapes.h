// The 37 shapes of the catalogue, in catalogue order. Each stored shape gives its base grid
// (orientation 0) row by row from the top; each mirror names the entry it reflects.
#pragma once

#include "pieces/align.h"

namespace Ostrel::Info {

// The seven four-cell shapes.

class AlignStick final : public Align2Dir<4> {
 public:
  AlignStick()
      : Align2Dir<4>(
            ".#.."
            ".#.."
            ".#.."
            ".#..") {}
  int blockColor() const override { return 0; }
};

class AlignL final : public Align4Dir<3> {
 public:
  AlignL()
      : Align4Dir<3>(
            ".#."
            ".#."
            ".##") {}
  int blockColor() const override { return 3; }
};

class AlignLR final : public AlignReverse<1> {
 public:
  int blockColor() const override { return 4; }
};

class AlignS final : public Align2Dir<3> {
 public:
  AlignS()
      : Align2Dir<3>(
            ".##"
            "##."
            "...") {}
  int blockColor() const override { return 1; }
};

class AlignSR final : public AlignReverse<3> {
 public:
  int blockColor() const override { return 5; }
};

class AlignSquare final : public Align1Dir<2> {
 public:
  AlignSquare()
      : Align1Dir<2>(
            "##"
            "##") {}
  int blockColor() const override { return 6; }
};

class AlignT final : public Align4Dir<3> {
 public:
  AlignT()
      : Align4Dir<3>(
            ".#."
            "###"
            "...") {}
  int blockColor() const override { return 2; }
};

// Unusual shapes of one to six cells.

class AlignC final : public Align4Dir<3> {
 public:
  AlignC()
      : Align4Dir<3>(
            ".##"
            ".#."
            ".##") {}
  int blockColor() const override { return 8; }
};

class AlignD final : public Align4Dir<3> {
 public:
  AlignD()
      : Align4Dir<3>(
            ".#."
            "##."
            "##.") {}
  int blockColor() const override { return 12; }
};

class AlignDR final : public AlignReverse<8> {
 public:
  int blockColor() const override { return 8; }
};

class AlignI final : public Align2Dir<3> {
 public:
  AlignI()
      : Align2Dir<3>(
            ".#."
            ".#."
            ".#.") {}
  int blockColor() const override { return 12; }
};

class AlignR final : public Align4Dir<3> {
 public:
  AlignR()
      : Align4Dir<3>(
            "..#"
            ".#."
            ".#.") {}
  int blockColor() const override { return 4; }
};

class AlignRR final : public AlignReverse<11> {
 public:
  int blockColor() const override { return 3; }
};

class AlignQuestion final : public Align4Dir<3> {
 public:
  AlignQuestion()
      : Align4Dir<3>(
            "##."
            ".#."
            "#..") {}
  int blockColor() const override { return 1; }
};

class AlignQuestionR final : public AlignReverse<13> {
 public:
  int blockColor() const override { return 5; }
};

class AlignLessThan final : public Align4Dir<3> {
 public:
  AlignLessThan()
      : Align4Dir<3>(
            "..#"
            ".#."
            "..#") {}
  int blockColor() const override { return 6; }
};

class AlignDot final : public Align1Dir<1> {
 public:
  AlignDot() : Align1Dir<1>("#") {}
  int blockColor() const override { return 0; }
};

class AlignHalberd final : public Align4Dir<4> {
 public:
  AlignHalberd()
      : Align4Dir<4>(
            ".#.."
            ".##."
            ".#.."
            ".#..") {}
  int blockColor() const override { return 10; }
};

class AlignHalberdR final : public AlignReverse<17> {
 public:
  int blockColor() const override { return 9; }
};

class AlignAxe final : public Align4Dir<4> {
 public:
  AlignAxe()
      : Align4Dir<4>(
            ".##."
            ".##."
            ".#.."
            ".#..") {}
  int blockColor() const override { return 11; }
};

class AlignAxeR final : public AlignReverse<19> {
 public:
  int blockColor() const override { return 7; }
};

// Awkward shapes of three to seven cells.

class AlignH final : public Align2Dir<3> {
 public:
  AlignH()
      : Align2Dir<3>(
            "#.#"
            "###"
            "#.#") {}
  int blockColor() const override { return 11; }
};

class AlignJ final : public Align4Dir<3> {
 public:
  AlignJ()
      : Align4Dir<3>(
            "###"
            ".#."
            "##.") {}
  int blockColor() const override { return 2; }
};

class AlignJR final : public AlignReverse<22> {
 public:
  int blockColor() const override { return 8; }
};

class AlignK final : public Align4Dir<3> {
 public:
  AlignK()
      : Align4Dir<3>(
            "#.#"
            "##."
            "#.#") {}
  int blockColor() const override { return 7; }
};

class AlignM final : public Align4Dir<3> {
 public:
  AlignM()
      : Align4Dir<3>(
            "##."
            ".##"
            "..#") {}
  int blockColor() const override { return 7; }
};

class AlignT2 final : public Align4Dir<3> {
 public:
  AlignT2()
      : Align4Dir<3>(
            "###"
            ".#."
            ".#.") {}
  int blockColor() const override { return 8; }
};

class AlignU final : public Align4Dir<3> {
 public:
  AlignU()
      : Align4Dir<3>(
            "#.#"
            "#.#"
            "###") {}
  int blockColor() const override { return 8; }
};

class AlignV final : public Align4Dir<3> {
 public:
  AlignV()
      : Align4Dir<3>(
            "#.#"
            "#.#"
            ".#.") {}
  int blockColor() const override { return 11; }
};

class AlignX final : public Align1Dir<3> {
 public:
  AlignX()
      : Align1Dir<3>(
            "#.#"
            ".#."
            "#.#") {}
  int blockColor() const override { return 9; }
};

class AlignY final : public Align4Dir<3> {
 public:
  AlignY()
      : Align4Dir<3>(
            "#.#"
            ".#."
            ".#.") {}
  int blockColor() const override { return 10; }
};

class AlignZ final : public Align4Dir<3> {
 public:
  AlignZ()
      : Align4Dir<3>(
            "##."
            ".#."
            ".##") {}
  int blockColor() const override { return 2; }
};

class AlignZR final : public AlignReverse<31> {
 public:
  int blockColor() const override { return 8; }
};

class AlignPlus final : public Align1Dir<3> {
 public:
  AlignPlus()
      : Align1Dir<3>(
            ".#."
            "###"
            ".#.") {}
  int blockColor() const override { return 12; }
};

class AlignSlash final : public Align2Dir<3> {
 public:
  AlignSlash()
      : Align2Dir<3>(
            "..#"
            ".#."
            "#..") {}
  int blockColor() const override { return 10; }
};

class AlignCross final : public Align4Dir<4> {
 public:
  AlignCross()
      : Align4Dir<4>(
            ".#.."
            "###."
            ".#.."
            ".#..") {}
  int blockColor() const override { return 6; }
};

class AlignRightAngle final : public Align4Dir<3> {
 public:
  AlignRightAngle()
      : Align4Dir<3>(
            "#.."
            "#.."
            "###") {}
  int blockColor() const override { return 9; }
};

}  // namespace Ostrel::Info
