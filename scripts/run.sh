#!/usr/bin/env bash
# Sets up the machine, builds the programs, the engine and platform libraries and the data
# folder (not the tests and benchmarks: scripts/test.sh builds those in the same folder), and
# starts the editor tavlin2 with the built engines and data folder. Arguments go to the editor
# (scripts/run.sh /JK file.txt).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/configure.sh"
cmake --build "$root/build" --target programs
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open the editor on (set DISPLAY, or run it under xvfb-run)" >&2
  exit 1
fi
exec "$root/build/bin/tavlin2" "$@"
