// Making and tearing down the round object.
#include "round/manager.h"

namespace Ostrel {

Manager::Manager() = default;
Manager::~Manager() = default;

}  // namespace Ostrel
