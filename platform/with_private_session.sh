#!/bin/sh
# Runs a command on a D-Bus session bus of its own, in a home folder of its own: the desktop
# services it starts through the bus (the address-book service) keep their data in a fresh
# folder that is removed afterwards, never in the user's. Without dbus-run-session the command
# runs without a bus, and the tests that need one skip.
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/tav-session-XXXXXX") || exit 1
mkdir -m 700 "$home/run"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
  XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run" TAV_PRIVATE_SESSION="$home"
unset DBUS_SESSION_BUS_ADDRESS
if command -v dbus-run-session >/dev/null 2>&1; then
  timeout -k 5 600 dbus-run-session -- "$@"
else
  "$@"
fi
status=$?
# The services leave when their bus goes; wait a little for them before removing their folder.
tries=0
while [ $tries -lt 50 ] && grep -qslF "TAV_PRIVATE_SESSION=$home" /proc/[0-9]*/environ 2>/dev/null; do
  sleep 0.1
  tries=$((tries + 1))
done
rm -rf "$home"
exit $status
