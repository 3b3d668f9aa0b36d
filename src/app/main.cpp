// Process entry of the game.
#include "app/startup.h"

int main(int argc, char** argv) {
  return Ostrel::runProgram(argc, argv);
}
