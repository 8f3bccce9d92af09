#!/usr/bin/env bash
# Optional, by hand only (never part of `make test` or of the build): the start-ups of two
# builds of MONOPX, mtPaint and a bare Qt 6 window on one private Xvfb screen with openbox,
# alternating one start of each per round, so that all four see the same load; for telling
# whether a change to the start-up shows. Prints the medians of exec -> main window mapped and
# -> first painted (ms), RSS 0.5 s after (KiB) and the CPU of the start (ms), as the start-up
# rows of peer_compare.sh measure them.
# Needs Xvfb, openbox, xdotool, gcc and g++ with the X11 and Qt 6 headers, pkg-config and
# mtpaint; none of them is a dependency of the project.
# Usage: bench/peers/start_compare.sh MONOPX-A MONOPX-B [ROUNDS]
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 MONOPX-A MONOPX-B [ROUNDS]" >&2; exit 2; }
build_a="$(realpath "$1")"
build_b="$(realpath "$2")"
rounds="${3:-30}"
for tool in Xvfb openbox xdotool gcc g++ pkg-config mtpaint; do
    command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 2; }
done

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

gcc -O2 -o "$work/x_probe" "$here/x_probe.c" -lX11 "$(ls /usr/lib/*/libXtst.so.6 | head -1)"
g++ -O2 -std=c++17 -fPIC -o "$work/bare_qt" "$here/bare_qt_window.cpp" \
    $(pkg-config --cflags --libs Qt6Widgets)
probe="$work/x_probe"
# Each build keeps its settings beside the program: a copy in a folder of its own, German chosen.
for build in a b; do
    mkdir "$work/$build"
    cp "$([ $build = a ] && echo "$build_a" || echo "$build_b")" "$work/$build/monopx"
    printf '[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n' > "$work/$build/MONOPX.ini"
done

n=$((90 + RANDOM % 100))
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$n"
for _ in $(seq 50); do xdotool getmouselocation > /dev/null 2>&1 && break; sleep 0.1; done
openbox > /dev/null 2>&1 &
pids+=($!)
sleep 0.5

for p in a b mtpaint bare; do : > "$work/start_$p"; done
for _ in $(seq "$rounds"); do
    "$probe" start HP48 "$work/a/monopx" >> "$work/start_a" 2> /dev/null || true
    "$probe" start HP48 "$work/b/monopx" >> "$work/start_b" 2> /dev/null || true
    "$probe" start mtPaint mtpaint >> "$work/start_mtpaint" 2> /dev/null || true
    "$probe" start BareQt "$work/bare_qt" >> "$work/start_bare" 2> /dev/null || true
done

median() { sort -n | awk '{a[NR] = $1} END {if (NR == 0) print "-"; else print a[int((NR + 1) / 2)]}'; }
column_of() { awk -v c="$2" '{print $c}' "$1" | median; }
echo "Start-ups on Xvfb 1920x1080 with openbox, medians of $rounds alternated rounds."
printf '%-12s %12s %12s %10s %8s %6s\n' "" "mapped (ms)" "painted (ms)" "RSS (KiB)" "CPU (ms)" runs
for p in a b mtpaint bare; do
    name=$p
    [ $p = a ] && name="A"
    [ $p = b ] && name="B"
    printf '%-12s %12s %12s %10s %8s %6s\n' "$name" "$(column_of "$work/start_$p" 1)" \
        "$(column_of "$work/start_$p" 2)" "$(column_of "$work/start_$p" 3)" \
        "$(column_of "$work/start_$p" 4)" "$(wc -l < "$work/start_$p")"
done
echo "A: $build_a"
echo "B: $build_b"
