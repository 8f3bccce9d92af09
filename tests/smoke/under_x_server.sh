#!/bin/sh
# Runs a test program on an X server of its own (Xvfb, no window manager), for the tests that
# need what only an X server does. Usage: under_x_server.sh PROGRAM [ARGUMENTS...]
# Skips (77) when Xvfb is missing.
set -eu
here=$(dirname "$0")
. "$here/../package/need_tools.sh"
need_tools Xvfb xdotool

work=$(mktemp -d)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

n=121
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
server=$!
export DISPLAY=":$n"
i=0
until xdotool getdisplaygeometry > /dev/null 2>&1; do
    i=$((i + 1))
    if [ $i -ge 100 ]; then
        cat "$work/xvfb.log" >&2
        echo "Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
