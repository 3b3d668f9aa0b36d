// The catalogue's storage: all 37 shapes in one block, so each is freed as its own class.
#include "pieces/catalogue.h"

#include <memory>

#include "pieces/shapes.h"

namespace Ostrel {

std::array<const Info::Align*, PieceCount> PieceCatalogue{};

const std::array<const char*, PieceCount> PieceRatioNames = {
    "ratio-org-stick",     "ratio-org-l",        "ratio-org-lr",        "ratio-org-s",
    "ratio-org-sr",        "ratio-org-square",   "ratio-org-t",         "ratio-unq-c",
    "ratio-unq-d",         "ratio-unq-dr",       "ratio-unq-i",         "ratio-unq-r",
    "ratio-unq-rr",        "ratio-unq-question", "ratio-unq-questionr", "ratio-unq-lessthan",
    "ratio-unq-dot",       "ratio-unq-halberd",  "ratio-unq-halberdr",  "ratio-unq-axe",
    "ratio-unq-axer",      "ratio-unb-h",        "ratio-unb-j",         "ratio-unb-jr",
    "ratio-unb-k",         "ratio-unb-m",        "ratio-unb-t2",        "ratio-unb-u",
    "ratio-unb-v",         "ratio-unb-x",        "ratio-unb-y",         "ratio-unb-z",
    "ratio-unb-zr",        "ratio-unb-plus",     "ratio-unb-slash",     "ratio-unb-cross",
    "ratio-unb-rightangle"};

namespace {

// One member per shape, in catalogue order.
struct Shapes {
  Info::AlignStick stick;
  Info::AlignL l;
  Info::AlignLR lr;
  Info::AlignS s;
  Info::AlignSR sr;
  Info::AlignSquare square;
  Info::AlignT t;
  Info::AlignC c;
  Info::AlignD d;
  Info::AlignDR dr;
  Info::AlignI i;
  Info::AlignR r;
  Info::AlignRR rr;
  Info::AlignQuestion question;
  Info::AlignQuestionR questionR;
  Info::AlignLessThan lessThan;
  Info::AlignDot dot;
  Info::AlignHalberd halberd;
  Info::AlignHalberdR halberdR;
  Info::AlignAxe axe;
  Info::AlignAxeR axeR;
  Info::AlignH h;
  Info::AlignJ j;
  Info::AlignJR jr;
  Info::AlignK k;
  Info::AlignM m;
  Info::AlignT2 t2;
  Info::AlignU u;
  Info::AlignV v;
  Info::AlignX x;
  Info::AlignY y;
  Info::AlignZ z;
  Info::AlignZR zr;
  Info::AlignPlus plus;
  Info::AlignSlash slash;
  Info::AlignCross cross;
  Info::AlignRightAngle rightAngle;
};

std::unique_ptr<Shapes> shapes;

}  // namespace

void BuildPieceCatalogue() {
  if (shapes) return;
  shapes = std::make_unique<Shapes>();
  Shapes& s = *shapes;
  PieceCatalogue = {&s.stick,     &s.l,         &s.lr,  &s.s,       &s.sr,       &s.square, &s.t,
                    &s.c,         &s.d,         &s.dr,  &s.i,       &s.r,        &s.rr,     &s.question,
                    &s.questionR, &s.lessThan,  &s.dot, &s.halberd, &s.halberdR, &s.axe,    &s.axeR,
                    &s.h,         &s.j,         &s.jr,  &s.k,       &s.m,        &s.t2,     &s.u,
                    &s.v,         &s.x,         &s.y,   &s.z,       &s.zr,       &s.plus,   &s.slash,
                    &s.cross,     &s.rightAngle};
}

void FreePieceCatalogue() {
  PieceCatalogue.fill(nullptr);
  shapes.reset();
}

}  // namespace Ostrel
