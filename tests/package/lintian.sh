#!/bin/sh
# Debian's package checker on the built package: no error and no warning, except those
# overridden in resources/debian/lintian-overrides (when there is one), each with its reason
# above it.
#   lintian.sh PACKAGE_DIR OVERRIDES_FILE
set -eu
. "$(dirname "$0")/need_tools.sh"
need_tools lintian
deb=$(ls "$1"/monopx_*.deb)
overrides=$2

# The overrides file is optional: the package ships one only when there is one. An override
# needs a comment line (its reason) directly above it, and a file of comments alone is none.
if [ -e "$overrides" ]; then
    awk '/^[[:space:]]*$/ { reason = 0; next }
         /^#/ { reason = 1; next }
         !reason { print FILENAME ": line " NR " overrides without a reason: " $0; bad = 1 }
         { overrides++ }
         END { if (!overrides) { print FILENAME ": overrides nothing; delete it"; bad = 1 }
               exit bad }' "$overrides"
fi

# Info tags are shown for the log; only errors and warnings fail. Lintian's remark about
# running as root goes to standard error and is not a finding.
lintian --fail-on error,warning --display-info --show-overrides "$deb" 2>/dev/null || {
    echo "lintian found errors or warnings in $deb" >&2
    exit 1
}
echo "lintian: no error, no warning in $(basename "$deb")"
