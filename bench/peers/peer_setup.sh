# Sourced by the peer scripts of this folder (bash): what they all set up the same way.
#   need_tools TOOL...     exits 2, naming the first tool that is missing;
#   make_work              a scratch folder $work, removed at the end with every process whose
#                          id the script added to the array pids;
#   start_screen           a private Xvfb screen of 1920 x 1080 with openbox on it ($DISPLAY);
#   build_probe            x_probe.c compiled into $work; its path in $probe;
#   build_bare_qt          bare_qt_window.cpp compiled into $work/bare_qt;
#   program_folder DIR BINARY
#                          a copy of a MONOPX build in a folder of its own with its settings
#                          beside it (German chosen), as the program keeps them;
#   cpu_ns PID             the process's CPU time so far in ns, all its threads;
#   median, column_of FILE COLUMN
#                          the median of the numbers on standard input / of a file's column.
peers_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" > /dev/null || { echo "missing: $tool" >&2; exit 2; }
    done
}

make_work() {
    work="$(mktemp -d)"
    pids=()
    trap 'for p in "${pids[@]}"; do kill "$p" 2> /dev/null || true; done; rm -rf "$work"' EXIT
}

start_screen() {
    local n=$((90 + RANDOM % 100))
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp > /dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdotool getmouselocation > /dev/null 2>&1 && break; sleep 0.1; done
    openbox > /dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
}

build_probe() {
    gcc -O2 -o "$work/x_probe" "$peers_here/x_probe.c" -lX11 \
        "$(ls /usr/lib/*/libXtst.so.6 | head -1)"
    probe="$work/x_probe"
}

build_bare_qt() {
    g++ -O2 -std=c++17 -fPIC -o "$work/bare_qt" "$peers_here/bare_qt_window.cpp" \
        $(pkg-config --cflags --libs Qt6Widgets)
}

program_folder() {
    mkdir "$1"
    cp "$2" "$1/monopx"
    printf '[GRUNDEINSTELLUNGEN]\r\nSprache=DEUTSCH\r\nHinweise=EIN\r\n' > "$1/MONOPX.ini"
}

median() { sort -n | awk '{a[NR] = $1} END {if (NR == 0) print "-"; else print a[int((NR + 1) / 2)]}'; }
column_of() { awk -v c="$2" '{print $c}' "$1" | median; }
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2> /dev/null | awk '{s += $1} END {print s + 0}'; }
