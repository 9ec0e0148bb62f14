#!/bin/sh
# Runs a command on a display of its own (with_xvfb.sh) with the window manager openbox on it,
# so that windows are framed, placed and sized as on a user's desktop.
set -u
if [ "${TAV_WM_DISPLAY:-}" != "$0" ]; then
  TAV_WM_DISPLAY="$0" exec "$(dirname "$0")/with_xvfb.sh" "$0" "$@"
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
tries=0
# The window manager is there once it names its check window on the root window.
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ $tries -ge 200 ] || ! kill -0 $wm 2>/dev/null; then
    kill $wm 2>/dev/null
    echo "with_window_manager: openbox did not start" >&2
    exit 1
  fi
  sleep 0.05
done
"$@"
status=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $status
