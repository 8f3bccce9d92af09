#!/bin/sh
# The desktop entry, the software-centre entry, the MIME types and the scalable icon, each
# through the checker the desktop uses: any message at all (error, warning or hint) fails.
#   desktop_files.sh SOURCE_DIR VERSION
set -eu
. "$(dirname "$0")/need_tools.sh"
need_tools desktop-file-validate appstreamcli xmllint update-mime-database
desktop=$1/resources/desktop
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "desktop-file-validate monopx.desktop"
desktop-file-validate "$desktop/monopx.desktop" > "$work/out" 2>&1 || { cat "$work/out"; fail "desktop entry"; }
[ ! -s "$work/out" ] || { cat "$work/out"; fail "the desktop entry draws remarks"; }

metainfo=$(ls "$desktop"/*.metainfo.xml)
echo "appstreamcli validate --no-net --pedantic $(basename "$metainfo")"
appstreamcli validate --no-net --pedantic --no-color "$metainfo" > "$work/out" 2>&1 ||
    { cat "$work/out"; fail "AppStream metainfo"; }
cat "$work/out"
grep -qv 'Validation was successful' "$work/out" && fail "the metainfo draws remarks"

echo "xmllint --noout monopx-mime.xml"
xmllint --noout "$desktop/monopx-mime.xml" > "$work/out" 2>&1 || { cat "$work/out"; fail "MIME XML"; }
[ ! -s "$work/out" ] || { cat "$work/out"; fail "the MIME file draws remarks"; }
# The MIME database compiler is stricter than well-formedness: it must accept the file
# silently and map the three extensions to our types.
mkdir -p "$work/mime/packages"
cp "$desktop/monopx-mime.xml" "$work/mime/packages/monopx.xml"
XDG_DATA_DIRS=$work XDG_DATA_HOME=$work update-mime-database "$work/mime" > "$work/out" 2>&1 || { cat "$work/out"; fail "update-mime-database"; }
[ ! -s "$work/out" ] || { cat "$work/out"; fail "update-mime-database draws remarks"; }
grep -q 'application/x-hp48-graphic:\*\.hpg' "$work/mime/globs2" || fail "*.hpg is not mapped"
grep -q 'application/x-hp48-grob:\*\.gro' "$work/mime/globs2" || fail "*.gro is not mapped"
grep -q 'application/x-hp48-binary-grob:\*\.grb' "$work/mime/globs2" || fail "*.grb is not mapped"

echo "xmllint --noout monopx.svg"
xmllint --noout "$1/resources/icons/monopx.svg" > "$work/out" 2>&1 || { cat "$work/out"; fail "the SVG icon"; }
[ ! -s "$work/out" ] || { cat "$work/out"; fail "the SVG icon draws remarks"; }

# The entry, the metainfo and the MIME file name the same types.
entry_types=$(sed -n 's/^MimeType=//p' "$desktop/monopx.desktop" | tr ';' '\n' | sed '/^$/d' | sort)
meta_types=$(sed -n 's:.*<mediatype>\(.*\)</mediatype>.*:\1:p' "$metainfo" | sort)
mime_types=$(sed -n 's:.*<mime-type type="\([^"]*\)".*:\1:p' "$desktop/monopx-mime.xml" | sort)
[ "$entry_types" = "$meta_types" ] && [ "$entry_types" = "$mime_types" ] ||
    fail "the MIME types differ: entry [$entry_types] metainfo [$meta_types] MIME [$mime_types]"
# The newest release notes, of the metainfo, the package's change log and the news, are this
# version's.
newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, not $version"
head -n 1 "$1/resources/debian/changelog" | grep -q "^monopx ($version) " ||
    fail "the change log's newest entry is not $version"
head -n 1 "$1/resources/debian/NEWS" | grep -q "^MONOPX $version " ||
    fail "the news' newest entry is not $version"
# The licence is the same everywhere: the licence file, the copyright file and the metainfo.
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo does not name GPL-3.0-or-later"
grep -q '^License: GPL-3.0-or-later$' "$1/resources/debian/copyright" ||
    fail "the copyright file does not name GPL-3.0-or-later"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$1/LICENSE" && grep -q 'Version 3, 29 June 2007' "$1/LICENSE" ||
    fail "LICENSE is not the GPL, version 3"
echo "all clean"
