#!/bin/sh
# Runs a command on a display of its own: a fresh Xvfb on the first free display number,
# ended with the command. Lets the window tests run unattended and side by side.
set -u
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
tries=0
while [ ! -s "$displayfile" ] && [ $tries -lt 400 ]; do
  sleep 0.05
  tries=$((tries + 1))
done
display=$(head -n 1 "$displayfile")
rm -f "$displayfile"
if [ -z "$display" ]; then
  kill $xvfb 2>/dev/null
  echo "with_xvfb: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$display" NO_AT_BRIDGE=1 GDK_BACKEND=x11 "$@"
status=$?
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
exit $status
