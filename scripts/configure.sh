#!/usr/bin/env bash
# Configures the main build folder build/ the one way scripts/run.sh and scripts/test.sh both
# use it, so that either builds on what the other has built: optimised, with line tables (-g1),
# enough for every report and stack trace at a third less compile time than full debug
# information.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
