#!/bin/sh
# Runs each program of window tests it is given without a display: each must skip its tests,
# saying why, and end with status 0.
set -u
failed=0
for program in "$@"; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" 2>&1)
  status=$?
  if [ $status -ne 0 ] || ! printf '%s\n' "$out" | grep -q "no display"; then
    echo "$program: status $status without a display" >&2
    printf '%s\n' "$out" | tail -n 5 >&2
    failed=1
  fi
done
exit $failed
