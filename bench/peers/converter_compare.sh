#!/bin/sh
# Converter jobs side by side: monopx-cli against netpbm's best pipeline and ImageMagick, each
# job run RUNS times with the tools alternating, medians of wall time and maximum resident
# memory (/usr/bin/time -v) printed as one table. By hand only, never from make test:
#
#   bench/peers/converter_compare.sh [MONOPX_CLI] [SIZES]
#
# MONOPX_CLI defaults to build/release/bin/monopx-cli (make release); SIZES are the megapixels
# of the large PNG and JPEG jobs (default "1 24 64 100"; "" runs none). RUNS (default 5) and
# SMALL (default 200, the number of small PNGs in the batch job) come from the environment.
# The pictures are made once in a cache folder (CACHE, default /tmp/monopx_converter_compare)
# with netpbm. Each line gives the median wall time, maximum RSS (of the largest process of a
# pipeline) and user + system time; /usr/bin/time counts in hundredths of a second, so the
# small jobs' time is best read from the batch (per file = time / SMALL).
set -eu

cli=${1:-build/release/bin/monopx-cli}
sizes=${2-"1 24 64 100"}
runs=${RUNS:-5}
small=${SMALL:-200}
cache=${CACHE:-/tmp/monopx_converter_compare}

for tool in /usr/bin/time pngtopnm jpegtopnm ppmtopgm pamscale pamditherbw pamtopnm pnmtopng \
  pnmtojpeg ppmpat pgmnoise pamfunc pgmtoppm pamarith convert; do
  command -v "$tool" > /dev/null 2>&1 || {
    echo "converter_compare: $tool is missing (packages netpbm, imagemagick, time)" >&2
    exit 1
  }
done
[ -x "$cli" ] || { echo "converter_compare: no $cli (make release)" >&2; exit 1; }
cli=$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")

mkdir -p "$cache"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A photo-like picture of W x H on standard output: netpbm's three-colour gradient with a grain
# of +-16 levels, so that PNG and JPEG compress it about as they compress a photo.
picture() {
  ppmpat -g3 -color=rgb:10/40/e0,rgb:f0/c0/20,rgb:30/90/30 "$1" "$2" 2> /dev/null > "$work/g.ppm"
  pgmnoise "$1" "$2" | pamfunc -multiplier=0.125 | pgmtoppm white > "$work/n.ppm"
  pamarith -add "$work/g.ppm" "$work/n.ppm"
  rm -f "$work/g.ppm" "$work/n.ppm"
}

# The pictures: SMALL small PNGs (400 x 300) and, per size, a PNG and a JPEG of about that many
# megapixels in the shape 4 : 3.
# The cache holds pictures of this recipe only.
cache=$cache/grain16
mkdir -p "$cache"
if [ ! -f "$cache/small/$small.png" ]; then
  mkdir -p "$cache/small"
  picture 400 300 | pnmtopng > "$cache/small/1.png"
  i=2
  while [ $i -le "$small" ]; do
    cp "$cache/small/1.png" "$cache/small/$i.png"
    i=$((i + 1))
  done
fi
for mp in $sizes; do
  if [ ! -f "$cache/$mp.jpg" ]; then
    w=$(awk -v mp="$mp" 'BEGIN {printf "%d", sqrt(mp * 1e6 * 4 / 3)}')
    h=$((w * 3 / 4))
    picture "$w" "$h" > "$work/big.ppm"
    pnmtopng -compression 6 < "$work/big.ppm" > "$cache/$mp.png"
    pnmtojpeg -quality 90 < "$work/big.ppm" > "$cache/$mp.jpg"
    rm -f "$work/big.ppm"
  fi
done

# measure NAME COMMAND...: runs the command once under /usr/bin/time, appends
# "<seconds> <max RSS KiB> <CPU seconds>" to $work/NAME; a run that fails is said and left out.
measure() {
  name=$1
  shift
  /usr/bin/time -v -o "$work/time.txt" "$@" > /dev/null 2> "$work/err.txt" || {
    echo "converter_compare: $name failed: $(tail -1 "$work/err.txt")" >&2
    return 0
  }
  awk '/Elapsed \(wall clock\)/ {n = split($NF, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]}
       /Maximum resident set size/ {rss = $NF}
       /User time|System time/ {cpu += $NF}
       END {print s, rss, cpu}' "$work/time.txt" >> "$work/$name"
}
median() {  # column 1, 2 or 3 of a measurement file
  [ -f "$work/$1" ] || { echo -; return; }
  awk -v c="$2" '{print $c}' "$work/$1" | sort -n |
    awk '{a[NR] = $1} END {if (NR == 0) print "-"; else print a[int((NR + 1) / 2)]}'
}
row() {  # JOB NAME: one line of the table
  printf '%-12s %-8s %9s s %9s MiB %9s s CPU\n' "$1" "$2" "$(median "$2.$1" 1)" \
    "$(median "$2.$1" 2 | awk '{printf "%.1f", $1 / 1024}')" "$(median "$2.$1" 3)"
}

# The peers' jobs as small scripts, so that /usr/bin/time runs them. The best netpbm pipeline:
# grey first, then the area scaling, then the threshold.
cat > "$work/netpbm_png.sh" << 'END'
pngtopnm "$1" | ppmtopgm | pamscale -xsize 131 -ysize 64 | pamditherbw -threshold | pamtopnm > "$2"
END
cat > "$work/netpbm_jpg.sh" << 'END'
jpegtopnm "$1" 2> /dev/null | ppmtopgm | pamscale -xsize 131 -ysize 64 | pamditherbw -threshold |
  pamtopnm > "$2"
END
# Debian's policy caps ImageMagick at 128 megapixels and 1 GiB of pixel cache, which the large
# jobs exceed: its runs here get a policy of their own without those caps.
mkdir -p "$work/magick"
cat > "$work/magick/policy.xml" << 'END'
<policymap>
  <policy domain="resource" name="memory" value="8GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
  <policy domain="resource" name="area" value="1GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
END
cat > "$work/magick.sh" << END
MAGICK_CONFIGURE_PATH="$work/magick" convert "\$1" -colorspace Gray -resize '131x64!' \\
  -threshold 50% "\$2"
END
cat > "$work/batch.sh" << 'END'
# batch.sh JOB OUT FILES...: the job's script once per file.
job=$1
out=$2
shift 2
for f; do sh "$job" "$f" "$out/$(basename "$f" .png).pbm"; done
END

# The batch is the first SMALL pictures of the cache, which may hold more from a larger run.
batch=""
i=1
while [ $i -le "$small" ]; do
  batch="$batch $cache/small/$i.png"
  i=$((i + 1))
done

mkdir -p "$work/out"
i=1
while [ $i -le "$runs" ]; do
  measure monopx.version "$cli" --version
  measure monopx.small_png "$cli" convert "$cache/small/1.png" "$work/out/s.hpg"
  measure netpbm.small_png sh "$work/netpbm_png.sh" "$cache/small/1.png" "$work/out/s.pbm"
  measure magick.small_png sh "$work/magick.sh" "$cache/small/1.png" "$work/out/s.pbm"
  measure monopx.batch "$cli" convert --out-dir "$work/out" --to hpg $batch
  measure netpbm.batch sh "$work/batch.sh" "$work/netpbm_png.sh" "$work/out" $batch
  measure magick.batch sh "$work/batch.sh" "$work/magick.sh" "$work/out" $batch
  for mp in $sizes; do
    for kind in png jpg; do
      measure "monopx.$mp.$kind" "$cli" convert "$cache/$mp.$kind" "$work/out/b.hpg"
      measure "netpbm.$mp.$kind" sh "$work/netpbm_$kind.sh" "$cache/$mp.$kind" "$work/out/b.pbm"
      measure "magick.$mp.$kind" sh "$work/magick.sh" "$cache/$mp.$kind" "$work/out/b.pbm"
    done
  done
  i=$((i + 1))
done

echo "Converter jobs, medians of $runs runs, alternating (wall time, max RSS, user + system):"
row version monopx
for job in small_png batch; do
  for t in monopx netpbm magick; do row $job $t; done
done
echo "  (batch: $small PNGs of 400 x 300; per file = time / $small)"
for mp in $sizes; do
  for kind in png jpg; do
    for t in monopx netpbm magick; do row "$mp.$kind" $t; done
  done
done
