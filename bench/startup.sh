#!/bin/sh
# Start-up, first paint, key-to-screen and peak memory of the editor as
# shipped, beside a plain QScintilla editor (bench/startup_peer.cpp), timed
# from outside on a virtual X display with a window manager (openbox), by
# bench/startup_probe.cpp. Every program opens the same generated page of
# 20 KB (KB in the environment for another size, PAGE for a page of your
# own), maximised, as on a first start past its first-run question:
#
#   engine   the preview panel shown, with the browser engine
#   builtin  the preview panel shown, with the built-in viewer
#   hidden   the preview panel hidden
#   peer     QScintilla
#
# The runs alternate between the programs, ROUNDS times (default 3); the
# table gives the least and the median of each figure and their ratios to
# the peer's. BEFORE=/path/to/another/tavrion adds the same three rows for
# that program (an older build) in the same runs. CASES replaces the list
# of runs: words LABEL:PROGRAM:PREVIEW:BUILTIN (1 or 0), e.g.
# CASES="builtin:$PWD/build-bench/bin/tavrion:1:1 peer:$PWD/build-bench/bench/bin/startup_peer:0:0"
# (whole paths: the peer is known by its path).
#
#   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON -DTAVRION_BUILD_TESTS=OFF
#   cmake --build build-bench --target tavrion startup_probe startup_peer
#   bench/startup.sh [BUILD_DIR] [ROUNDS]
#
# Needs Xvfb (xvfb-run), openbox, and for the probe libx11-dev and
# libxtst-dev, for the peer libqscintilla2-qt6-dev.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build-bench}" && pwd)
rounds=${2:-3}
bin=${TAVRION_BIN:-$build/bin/tavrion}
probe=$build/bench/bin/startup_probe
peer=$build/bench/bin/startup_peer
for f in "$bin" "$probe" "$peer"; do
  [ -x "$f" ] || { echo "missing: $f" >&2; exit 1; }
done

if [ -z "$STARTUP_INNER" ]; then
  export STARTUP_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" "$0" "$build" "$rounds"
fi

openbox >/dev/null 2>&1 &
wm=$!
sleep 1
work=$(mktemp -d)
trap 'kill $wm 2>/dev/null; rm -rf "$work"' EXIT
page=${PAGE:-$work/page.html}
[ -n "$PAGE" ] || "$probe" --page "$page" "${KB:-20}"
# The page's text lies in this band of the screen in every program (below
# the editor's bars, above its preview panel).
region=0,260,800,300

# A fresh home for each run: the settings of a first start past its
# question (preview shown, engine as asked), nothing else.
run() { # label program-path preview(1/0) builtin(1/0)
  home=$work/home.$$.$(date +%s%N)
  mkdir -p "$home/config/Kestrova Media" "$home/run"
  chmod 700 "$home/run"
  if [ "$2" != "$peer" ]; then
    cat > "$home/config/Kestrova Media/Tavrion.conf" <<EOF
[Editor]
LeftMargin=22
InternalViewer=$3
[Navigator]
TypeViewer=$4
EOF
  fi
  line=$(HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run TMPDIR=$home \
    "$probe" --region $region --keys 7 -- "$2" "$page" | grep '^RESULT') || line=
  rm -rf "$home"
  echo "$1 $line" >> "$work/results"
  echo "$1 $line" >&2
}

cases=${CASES:-"engine:$bin:1:0 builtin:$bin:1:1 hidden:$bin:0:1 peer:$peer:0:0"}
if [ -n "$BEFORE" ]; then
  cases="$cases before-engine:$BEFORE:1:0 before-builtin:$BEFORE:1:1 before-hidden:$BEFORE:0:1"
fi
r=1
while [ $r -le "$rounds" ]; do
  for c in $cases; do
    IFS=: read -r label prog preview builtin <<EOF
$c
EOF
    run "$label" "$prog" "$preview" "$builtin"
  done
  r=$((r + 1))
done

echo
echo "page: $(wc -c < "$page") bytes; $rounds runs each; least and median of the runs; ratio to the peer's"
awk '
function field(line, name,   i, n, kv) {
  n = split(line, kv, " ")
  for (i = 1; i <= n; i++) if (index(kv[i], name "=") == 1) return substr(kv[i], length(name) + 2)
  return ""
}
function sortnum(a, n,   i, j, t) { for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t } }
{
  label = $1; if (!(label in count)) order[++labels] = label
  c = ++count[label]
  paint[label, c] = field($0, "paint_ms"); key[label, c] = field($0, "key_ms")
  peak[label, c] = field($0, "peak_kb") / 1024; tree[label, c] = field($0, "tree_kb") / 1024
}
function stat(arr, label, which,   i, n, v) {
  n = count[label]; for (i = 1; i <= n; i++) v[i] = arr[label, i] + 0
  sortnum(v, n)
  return which == "min" ? v[1] : v[int((n + 1) / 2)]
}
END {
  printf "%-16s %21s %13s %21s %13s %19s %13s %19s\n", "", "start to page (ms)", "ratio", "key to screen (ms)", "ratio", "peak memory (MB)", "ratio", "with children (MB)"
  printf "%-16s %10s %10s %6s %6s %10s %10s %6s %6s %9s %9s %6s %6s %9s %9s\n", "", "least", "median", "least", "median", "least", "median", "least", "median", "least", "median", "least", "median", "least", "median"
  for (k = 1; k <= labels; k++) {
    l = order[k]
    pm = stat(paint, l, "min"); pd = stat(paint, l, "med"); km = stat(key, l, "min"); kd = stat(key, l, "med")
    mm = stat(peak, l, "min"); md = stat(peak, l, "med"); tm = stat(tree, l, "min"); td = stat(tree, l, "med")
    if ("peer" in count) {
      rp1 = pm / stat(paint, "peer", "min"); rp2 = pd / stat(paint, "peer", "med")
      rk1 = km / stat(key, "peer", "min"); rk2 = kd / stat(key, "peer", "med")
      rm1 = mm / stat(peak, "peer", "min"); rm2 = md / stat(peak, "peer", "med")
    }
    printf "%-16s %10.1f %10.1f %6.2f %6.2f %10.1f %10.1f %6.2f %6.2f %9.1f %9.1f %6.2f %6.2f %9.1f %9.1f\n", l, pm, pd, rp1, rp2, km, kd, rk1, rk2, mm, md, rm1, rm2, tm, td
  }
}' "$work/results"
