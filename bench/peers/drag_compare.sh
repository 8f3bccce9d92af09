#!/usr/bin/env bash
# Optional, by hand only (never part of `make test` or of the build): two builds of MONOPX and
# mtPaint side by side on one private Xvfb screen with openbox, for telling whether a change to
# the drawing or painting path shows: the drag rows of peer_compare.sh (pen, then the line
# tool's rubber band), alternating build A, build B and mtPaint row by row, so that all three
# see the same load. Two runs of the same build agree within about 2 % on the medians.
# Prints per tool and program the median motion -> screen time (ms), the CPU per motion (us,
# all threads, from /proc/PID/task/*/schedstat) and the steps counted.
# Needs what peer_compare.sh needs (Xvfb, openbox, xdotool, gcc with the X11 headers, mtpaint).
# Usage: bench/peers/drag_compare.sh MONOPX-A MONOPX-B [ROUNDS]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 MONOPX-A MONOPX-B [ROUNDS]" >&2; exit 2; }
build_a="$(realpath "$1")"
build_b="$(realpath "$2")"
rounds="${3:-15}"
. "$here/peer_setup.sh"
need_tools Xvfb openbox xdotool gcc mtpaint
make_work
build_probe
program_folder "$work/a" "$build_a"
program_folder "$work/b" "$build_b"
start_screen

# place PID Y: waits for the main window of that MONOPX (the splash goes first and may carry
# the same name: the window looked for is the one still there a second later), puts it at
# (1150, Y) and prints the position of its client area.
window_of() {
    local w="" id
    for id in $(xdotool search --onlyvisible --name '^HP48' 2> /dev/null); do
        [ "$(xdotool getwindowpid "$id" 2> /dev/null)" = "$1" ] && w="$id"
    done
    echo "$w"
}
place() {
    local w=""
    for _ in $(seq 100); do
        w="$(window_of "$1")"
        [ -n "$w" ] && break
        sleep 0.1
    done
    [ -n "$w" ] || { echo "no main window of process $1" >&2; exit 1; }
    for _ in $(seq 10); do
        sleep 1
        w="$(window_of "$1")"
        [ -n "$w" ] && xdotool windowmove "$w" 1150 "$2" 2> /dev/null && break
    done
    sleep 0.5
    "$probe" where HP48  # the window started last lies on top
}
"$work/a/monopx" > /dev/null 2>&1 &
a_pid=$!
pids+=($a_pid)
read -r a_x a_y _ _ <<< "$(place "$a_pid" 50)"
"$work/b/monopx" > /dev/null 2>&1 &
b_pid=$!
pids+=($b_pid)
read -r b_x b_y _ _ <<< "$(place "$b_pid" 560)"
[ "$a_y" != "$b_y" ] || { echo "the two windows were not told apart" >&2; exit 1; }
mtpaint > /dev/null 2>&1 &
mt_pid=$!
pids+=($mt_pid)
xdotool search --sync --onlyvisible --name '^mtPaint' > /dev/null
sleep 1
for w in $(xdotool search --onlyvisible --name '^Settings Toolbar'); do xdotool windowmove "$w" 1500 760; done
xdotool windowsize "$(xdotool search --onlyvisible --name '^mtPaint' | head -1)" 1000 800
sleep 0.5
read -r mt_x mt_y _ _ <<< "$("$probe" where mtPaint)"

# As in peer_compare.sh: tool bar 35 pixels into the window, canvas at 64, 115 (MONOPX) and
# 260, 230 (mtPaint, whose line follows the pointer after a click).
drag_rows() {
    local tool="$1" px_button="$2" mt_button="$3" offset="$4" mt_way="${5:-}"
    xdotool mousemove $((a_x + px_button)) $((a_y + 35)) click 1
    xdotool mousemove $((b_x + px_button)) $((b_y + 35)) click 1
    xdotool mousemove $((mt_x + mt_button)) $((mt_y + 78)) click 1
    sleep 0.2
    local r row v before
    local -A cpu=([a]=0 [b]=0 [mt]=0)
    for v in a b mt; do : > "$work/drag_$v"; done
    for r in $(seq 0 $((rounds - 1))); do
        row=$(((r * 9) % 180 + offset))
        before=$(cpu_ns "$a_pid")
        "$probe" drag $((a_x + 64)) $((a_y + 115 + row)) 60 >> "$work/drag_a" 2> /dev/null || true
        cpu[a]=$((cpu[a] + $(cpu_ns "$a_pid") - before))
        before=$(cpu_ns "$b_pid")
        "$probe" drag $((b_x + 64)) $((b_y + 115 + row)) 60 >> "$work/drag_b" 2> /dev/null || true
        cpu[b]=$((cpu[b] + $(cpu_ns "$b_pid") - before))
        before=$(cpu_ns "$mt_pid")
        "$probe" drag $((mt_x + 260)) $((mt_y + 230 + row)) 60 $mt_way >> "$work/drag_mt" 2> /dev/null || true
        cpu[mt]=$((cpu[mt] + $(cpu_ns "$mt_pid") - before))
    done
    local motions=$((rounds * 60))
    for v in a b mt; do
        printf '%-5s %-8s %8s ms %6d us CPU %5d steps\n' "$tool" \
            "$([ "$v" = mt ] && echo mtPaint || echo "build $v")" "$(median < "$work/drag_$v")" \
            $((cpu[$v] / motions / 1000)) "$(wc -l < "$work/drag_$v")"
    done
}
echo "A: $build_a"
echo "B: $build_b"
echo "medians of $rounds alternated rows of 60 drag steps per tool:"
drag_rows pen 200 16 0
drag_rows line 228 114 4 clicked
