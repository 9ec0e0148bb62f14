#!/usr/bin/env bash
# Sets up the machine, builds every program, library and the data folder, and starts the editor
# tavlin2 with the built engines and data folder. Arguments go to the editor
# (scripts/run.sh /JK file.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open the editor on (set DISPLAY, or run it under xvfb-run)" >&2
  exit 1
fi
exec "$root/build/bin/tavlin2" "$@"
