// The command-line peer: owns a window of a given class and logs what it receives, or posts,
// sends and finds, the way the programs do between themselves.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tavpeer {

// Runs one command (the arguments after the program name); its output goes to `out`, its
// complaints to `err`. Returns the exit code.
int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace tavpeer
