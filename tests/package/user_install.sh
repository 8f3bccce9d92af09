#!/bin/sh
# The read-me's install for one user, run as written with a home folder of its own: the lines
# of its code blocks that name ~/.local (the install and the desktop's caches). The build
# folder they name is this build's. Afterwards the programs, the menu entry, the MIME types and
# the icons must be where a desktop looks for them, with the caches made.
#   user_install.sh SOURCE_DIR BINARY_DIR
set -eu
. "$(dirname "$0")/need_tools.sh"
need_tools cmake update-mime-database update-desktop-database gtk-update-icon-cache
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

sed -n 's/^    \([^s].*~\/\.local.*\)$/\1/p' "$source_dir/README.md" | sed 's/  *# .*$//' \
    > "$work/lines"
grep -q '^cmake --install build/release --prefix ~/.local$' "$work/lines" ||
    fail "the read-me does not install with --prefix ~/.local"
[ "$(wc -l < "$work/lines")" -ge 4 ] || fail "the read-me does not refresh the desktop's caches"

mkdir -p "$work/home" "$work/source/build"
ln -s "$2" "$work/source/build/release"
while IFS= read -r line; do
    echo "$line"
    (cd "$work/source" && HOME=$work/home sh -c "$line") > "$work/out" 2>&1 ||
        { cat "$work/out"; fail "\"$line\" failed"; }
done < "$work/lines"

local=$work/home/.local
for file in bin/monopx bin/monopx-cli share/applications/monopx.desktop \
    share/man/man1/monopx-cli.1.gz share/icons/hicolor/48x48/apps/monopx.png; do
    [ -e "$local/$file" ] || fail "~/.local/$file is missing"
done
# The caches: the MIME types compiled, the menu entry listed for them, the icons indexed.
for type in x-hp48-graphic x-hp48-grob x-hp48-binary-grob; do
    [ -s "$local/share/mime/application/$type.xml" ] || fail "the MIME type $type is not compiled"
    grep -q "^application/$type=monopx.desktop" "$local/share/applications/mimeinfo.cache" ||
        fail "the menu entry is not listed for application/$type"
done
[ -s "$local/share/icons/hicolor/icon-theme.cache" ] || fail "no icon cache"
echo "user install: programs, menu entry, MIME types and icons in ~/.local, the caches made"
