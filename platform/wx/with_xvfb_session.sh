#!/bin/sh
# Runs a command on a display of its own (with_xvfb.sh) and on a session bus, in a home folder,
# of its own (../with_private_session.sh): for the window tests of the desktop's services.
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/with_xvfb.sh" "$here/../with_private_session.sh" "$@"
