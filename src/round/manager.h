// The round object: everything a game needs, made once and reused for every game.
#pragma once

namespace Ostrel {

class CtrlrBase;

class Manager {
 public:
  Manager();
  virtual ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  CtrlrBase* controller = nullptr;  // the program's controller; not owned
};

}  // namespace Ostrel
