#!/usr/bin/env bash
# Sets up the machine, builds every program, library and the data folder, and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build"
if [ -x "$root/build/bin/tavlin2" ]; then
  exec "$root/build/bin/tavlin2" "$@"
fi
echo "Built into $root/build/bin:"
ls -1 "$root/build/bin"
