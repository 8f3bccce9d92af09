#!/bin/sh
# The package's MIME types as a desktop sees them, by content alone: files written by the
# installed monopx-cli, under names that tell nothing, are known as HPG program, GROB text
# (also with the calculator's "%%HP:" line before it) and binary GROB through the
# shared-mime-info database that the package's monopx.xml compiles into. GLib's gio reads that
# database as file managers do.
#   mime_types.sh PACKAGE_DIR
set -eu
. "$(dirname "$0")/need_tools.sh"
need_tools dpkg gio update-mime-database
deb=$(ls "$1"/monopx_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg -x "$deb" "$work/root"
mkdir -p "$work/data/mime/packages"
cp "$work/root/usr/share/mime/packages/monopx.xml" "$work/data/mime/packages/"
# The user's data folder first, the system's types (text/plain and the rest) after it.
export XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/data:/usr/share"
update-mime-database "$work/data/mime" > "$work/out" 2>&1 || { cat "$work/out"; fail "update-mime-database"; }
[ ! -s "$work/out" ] || { cat "$work/out"; fail "update-mime-database draws remarks"; }

cli=$work/root/usr/bin/monopx-cli
printf 'P1\n8 2\n1 1 1 1 0 0 0 0\n0 0 0 1 1 0 0 0\n' > "$work/picture.pbm"
"$cli" convert "$work/picture.pbm" "$work/picture.hpg"
"$cli" convert "$work/picture.pbm" "$work/picture.gro"
"$cli" convert "$work/picture.pbm" "$work/picture.grb"
{ printf '%%%%HP: T(3)A(R)F(.);\r\n'; cat "$work/picture.gro"; } > "$work/transferred.gro"

type_of() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
failures=0
for case in picture.hpg:application/x-hp48-graphic picture.gro:application/x-hp48-grob \
    transferred.gro:application/x-hp48-grob picture.grb:application/x-hp48-binary-grob; do
    file=${case%%:*}
    expected=${case#*:}
    # By its name, and by its content under a name without an extension or with a foreign one.
    cp "$work/$file" "$work/unnamed"
    cp "$work/$file" "$work/unnamed.dat"
    for name in "$file" unnamed unnamed.dat; do
        got=$(type_of "$work/$name")
        if [ "$got" != "$expected" ]; then
            echo "FAIL: $file as \"$name\" is $got, not $expected" >&2
            failures=$((failures + 1))
        fi
    done
done
# Other files keep their own types: text that merely mentions GROB, and a binary file with the
# calculator's header but another object.
printf 'Notes on the GROB command\n' > "$work/notes"
printf 'HPHP48-E\235\055\000\000' > "$work/program"
[ "$(type_of "$work/notes")" = text/plain ] || { echo "FAIL: plain text is $(type_of "$work/notes")" >&2; failures=$((failures + 1)); }
[ "$(type_of "$work/program")" != application/x-hp48-binary-grob ] || { echo "FAIL: a non-GROB object is taken for a binary GROB" >&2; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "MIME types: HPG, GROB text and binary GROB known by their content"
