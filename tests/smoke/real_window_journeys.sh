#!/bin/sh
# The built editor as users run it: its own window under Xvfb with a window manager (openbox),
# driven by xdotool with the keys and clicks a user gives. A stroke is drawn, then the window
# is closed by the window manager:
#   1. Escape at the save question: the program goes on running with its window.
#   2. (between) Import with preview through a typed path, left with Escape.
#   3. Yes, then a name typed into the file dialog: the HPG file is written and the program ends.
#   4. No: the program ends and writes nothing.
# Usage: real_window_journeys.sh EDITOR. Skips (77) when Xvfb, openbox or xdotool is missing.
# Keys go only to the editor's window and its message box; the file dialog gets a typed
# name and Return, nothing else.
set -eu
here=$(dirname "$0")
. "$here/../package/need_tools.sh"
need_tools Xvfb openbox xdotool
editor=$(readlink -f "$1")

work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

fail() {
    echo "FAIL: $*" >&2
    [ -n "${MONOPX_SMOKE_SHOT:-}" ] && import -window root "$MONOPX_SMOKE_SHOT" 2> /dev/null
    [ -n "${app:-}" ] && ps -o pid,stat,wchan:20,cmd -p "$app" >&2
    for w in $(xdotool search --onlyvisible --name . 2> /dev/null); do
        echo "window $w: $(xdotool getwindowname "$w" 2> /dev/null)" >&2
    done
    for log in "$work"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log"):"; tail -n 20 "$log"; } >&2
    done
    exit 1
}

# A display of our own.
n=97
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids="$pids $!"
export DISPLAY=":$n"
i=0
until xdotool getdisplaygeometry > /dev/null 2>&1; do
    i=$((i + 1)); [ $i -lt 100 ] || fail "Xvfb did not start"; sleep 0.1
done
openbox > "$work/openbox.log" 2>&1 &
pids="$pids $!"
sleep 0.5

# The program folder is the editor's own: a copy in the scratch folder, with German chosen. The
# pictures go to a folder with a one-letter name: typing its path once made Qt's dialog answer
# with the folder.
mkdir "$work/program" "$work/f" "$work/runtime"
cp "$editor" "$work/program/monopx"
printf '[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=AUS\r\n' > "$work/program/MONOPX.ini"

# Prints the id of a visible window named exactly $1, other than the main window; none: nothing.
shown_window() {
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null); do
        if [ "$w" != "${main:-}" ] && [ "$(xdotool getwindowname "$w")" = "$1" ]; then
            echo "$w"
            return 0
        fi
    done
}

# Waits up to 20 s for such a window; prints its id.
window_named() {
    i=0
    while :; do
        w=$(shown_window "$1")
        if [ -n "$w" ]; then
            echo "$w"
            return 0
        fi
        i=$((i + 1)); [ $i -lt 200 ] || return 1; sleep 0.1
    done
}

gone_within() {  # $1 the window's name, $2 tenths of a second
    i=0
    while [ -n "$(shown_window "$1")" ]; do
        i=$((i + 1)); [ $i -lt "$2" ] || return 1; sleep 0.1
    done
}

start_and_draw() {
    # No session bus here, as on a bare X server: neither an address nor the user's bus socket.
    # The editor must not start one of its own (libdbus would, for the display, and Qt's
    # accessibility bridge could wait for it forever).
    (cd "$work/f" && unset DBUS_SESSION_BUS_ADDRESS && QT_QPA_PLATFORM=xcb \
        ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR="$work/runtime" \
        exec "$work/program/monopx" > "$work/app.log" 2>&1) &
    app=$!
    main=""
    main=$(window_named 'HP48-Grafikerstellung') || fail "the main window did not come up"
    [ -n "$main" ] || fail "the main window did not come up"
    xdotool windowactivate --sync "$main"
    sleep 0.3
    # A stroke over the canvas (it lies at 44,56 in the calculator area, below the menu bar).
    xdotool mousemove --window "$main" 120 170 mousedown 1
    for x in 140 170 200 240 280; do xdotool mousemove --window "$main" "$x" 200; done
    xdotool mouseup 1
    sleep 0.2
}

close_and_wait_for_question() {
    xdotool windowactivate --sync "$main" key alt+F4
    question=$(window_named 'MONOPX') || fail "no save question after closing the window"
    [ -n "$question" ] || fail "no save question after closing the window"
    xdotool windowactivate --sync "$question"
    sleep 0.2
}

ended_within() {  # $1 tenths of a second
    i=0
    while kill -0 "$app" 2> /dev/null; do
        i=$((i + 1)); [ $i -lt "$1" ] || return 1; sleep 0.1
    done
    return 0
}

# 1. Escape keeps the program and its window.
start_and_draw
close_and_wait_for_question
xdotool key Escape
gone_within MONOPX 50 || fail "Escape did not answer the save question"
sleep 0.5
kill -0 "$app" 2> /dev/null || fail "Escape at the save question ended the program"
[ "$(xdotool getwindowname "$main" 2> /dev/null)" = HP48-Grafikerstellung ] ||
    fail "Escape at the save question closed the window"
echo "ok: Escape at the save question keeps the program and its window"

# 2. Import with preview: the whole path of a picture typed into the file dialog (its completion
#    list open) and Return bring up the preview; Escape there leaves the drawing as it was.
printf 'P1\n8 4\n1 0 1 0 1 0 1 0\n0 1 0 1 0 1 0 1\n1 1 1 1 0 0 0 0\n0 0 0 0 1 1 1 1\n' \
    > "$work/f/muster.pbm"
xdotool windowactivate --sync "$main" key alt+d
sleep 0.3
xdotool key v
chooser=$(window_named 'Bild importieren mit Vorschau') || fail "no file dialog for the import"
xdotool windowactivate --sync "$chooser"
sleep 0.3
xdotool type --delay 20 "$work/f/muster.pbm"
sleep 0.5
xdotool key Return
i=0
preview=""
while [ -z "$preview" ]; do
    for w in $(xdotool search --onlyvisible --name '^Bild importieren mit Vorschau$' 2> /dev/null); do
        [ "$w" != "$chooser" ] && preview=$w
    done
    i=$((i + 1)); [ $i -lt 100 ] || fail "a typed path did not open the preview"; sleep 0.1
done
xdotool windowactivate --sync "$preview" key Escape
gone_within 'Bild importieren mit Vorschau' 50 || fail "Escape did not close the preview"
echo "ok: a typed path opens the import preview, Escape closes it"

# 3. Yes (Return), then a name typed into the file dialog.
close_and_wait_for_question
xdotool key Return
dialog=$(window_named 'Speichern als HP-Grafik') || fail "no file dialog after Yes"
[ -n "$dialog" ] || fail "no file dialog after Yes"
xdotool windowactivate --sync "$dialog"
sleep 0.3
xdotool type --delay 20 "$work/f/strich.hpg"
xdotool key Return
ended_within 100 || fail "the program did not end after the picture was saved"
head -c 4 "$work/f/strich.hpg" | grep -q '%%HP' || fail "strich.hpg is not an HP 48 graphic"
echo "ok: Yes and a typed name write the HPG file and end the program"

# 4. No ends the program and writes nothing.
start_and_draw
close_and_wait_for_question
xdotool key alt+n
ended_within 100 || fail "No at the save question did not end the program"
[ "$(ls "$work/f")" = "$(printf 'muster.pbm\nstrich.hpg')" ] || fail "No wrote a file: $(ls "$work/f")"
echo "ok: No ends the program and writes nothing"
