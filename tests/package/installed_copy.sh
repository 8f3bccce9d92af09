#!/bin/sh
# Unpacks the package into a temporary root (dpkg -x), looks for its files and runs the
# installed programs:
# monopx-cli converts and shows a picture; monopx answers --help and --version without a
# display; and the installed editor, although its folder can be written, keeps its settings
# in the user's data folder and nothing beside the program.
#   installed_copy.sh PACKAGE_DIR VERSION
set -eu
. "$(dirname "$0")/need_tools.sh"
need_tools dpkg dpkg-deb
deb=$(ls "$1"/monopx_*.deb)
version=$2
work=$(mktemp -d)
editor=''
cleanup() {
    if [ -n "$editor" ]; then kill "$editor" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg -x "$deb" "$work/root"
bin=$work/root/usr/bin
[ -x "$bin/monopx" ] && [ -x "$bin/monopx-cli" ] || fail "the package lacks a program"
share=$work/root/usr/share
for file in applications/monopx.desktop mime/packages/monopx.xml \
    metainfo/org.example.monopx.metainfo.xml icons/hicolor/scalable/apps/monopx.svg \
    man/man1/monopx.1.gz man/man1/monopx-cli.1.gz bash-completion/completions/monopx-cli \
    doc/monopx/copyright doc/monopx/changelog.gz doc/monopx/NEWS.gz doc/monopx/README.md.gz; do
    [ -s "$share/$file" ] || fail "the package lacks /usr/share/$file"
done
grep -q '^License: GPL-3.0-or-later$' "$share/doc/monopx/copyright" ||
    fail "the copyright file does not name GPL-3.0-or-later"
# Lintian overrides only when the source has some.
if [ -e "$(dirname "$0")/../../resources/debian/lintian-overrides" ]; then
    [ -s "$share/lintian/overrides/monopx" ] || fail "the overrides are not in the package"
else
    [ ! -e "$share/lintian/overrides/monopx" ] || fail "the package ships lintian overrides of nothing"
fi
# The package's fields: each dependency once; Qt's translations recommended, not required.
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | sort | uniq -d > "$work/twice"
[ ! -s "$work/twice" ] || fail "Depends names $(cat "$work/twice") more than once"
if dpkg-deb -f "$deb" Depends | grep -q qt6-translations-l10n; then
    fail "qt6-translations-l10n is a hard dependency"
fi
dpkg-deb -f "$deb" Recommends | grep -q qt6-translations-l10n || fail "qt6-translations-l10n is not recommended"
for size in 16 32 48 64 128 256; do
    [ -s "$share/icons/hicolor/${size}x$size/apps/monopx.png" ] || fail "no icon at $size pixels"
done

# --- monopx-cli on a picture ------------------------------------------------------------
[ "$("$bin/monopx-cli" --version)" = "monopx-cli $version" ] || fail "monopx-cli --version"
# A 131 x 64 bitmap maps pixel for pixel: the top 32 rows black, the rest white.
{
    echo P1
    echo 131 64
    awk 'BEGIN { for (y = 0; y < 64; y++) { line = ""
                     for (x = 0; x < 131; x++) line = line (y < 32 ? "1 " : "0 ")
                     print line } }'
} > "$work/half.pbm"
awk 'BEGIN { b = ""; w = ""; for (x = 0; x < 131; x++) { b = b "#"; w = w "." }
             for (y = 0; y < 64; y++) print (y < 32 ? b : w) }' > "$work/expected.txt"
"$bin/monopx-cli" convert "$work/half.pbm" "$work/half.gro" || fail "convert to .gro"
"$bin/monopx-cli" convert "$work/half.gro" "$work/half.hpg" || fail "convert to .hpg"
head -c 5 "$work/half.hpg" | grep -q '^%%HP:' || fail "the .hpg lacks its %%HP: header"
"$bin/monopx-cli" show "$work/half.gro" > "$work/shown.txt" || fail "show"
cmp -s "$work/shown.txt" "$work/expected.txt" || fail "show of the converted picture differs"
status=0
"$bin/monopx-cli" show "$work/missing.gro" 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "a missing file gave exit status $status, not 1"

# --- monopx --help and --version without a display ----------------------------------------
# With the X11 platform and no display, any window would end the program with an error.
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@"; }
[ "$(no_display "$bin/monopx" --version)" = "monopx $version" ] || fail "monopx --version"
no_display "$bin/monopx" --help | grep -q '^Usage: monopx \[FILE\]' || fail "monopx --help"

# --- the installed editor's settings ------------------------------------------------------
# The first run creates MONOPX.ini before it asks for the language; the dialog then waits,
# so the editor is ended once the file is there.
mkdir -p "$work/home"
HOME=$work/home XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen "$bin/monopx" \
    > "$work/editor.log" 2>&1 &
editor=$!
settings=$work/data/monopx/MONOPX.ini
tries=0
while [ ! -s "$settings" ] && kill -0 "$editor" 2>/dev/null && [ "$tries" -lt 300 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
kill "$editor" 2>/dev/null || true
wait "$editor" 2>/dev/null || true
editor=''
[ -s "$settings" ] || { cat "$work/editor.log" >&2; fail "no settings file in the data folder"; }
head -n 1 "$settings" | grep -q '^\[GRUNDEINSTELLUNGEN\]' || fail "the settings file's first line"
[ ! -e "$bin/MONOPX.ini" ] || fail "the installed copy wrote MONOPX.ini beside the program"
[ ! -e "$bin/HP_GAL.BMP" ] || fail "the installed copy wrote HP_GAL.BMP beside the program"
echo "installed copy: monopx-cli converts, monopx answers without a display, settings in $settings"
