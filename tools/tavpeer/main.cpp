// tavpeer: see peer.h, or run it without arguments.
#include <cstdio>

#include "tools/tavpeer/peer.h"

int main(int argc, char** argv) {
  return tavpeer::Run(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
