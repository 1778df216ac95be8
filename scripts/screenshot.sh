#!/bin/sh
# Starts the built editor under a virtual display, waits, and writes a
# screenshot of the whole screen: scripts/screenshot.sh OUT.png [SECONDS] [ARGS...]
set -e
out=$1; shift
wait=${1:-5}; [ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${TAVRION_BIN:-$here/build/bin/tavrion}
home=$(mktemp -d)
HOME=$home XDG_RUNTIME_DIR=$home/run XDG_CONFIG_HOME=$home/config \
  xvfb-run -a -s "-screen 0 1024x768x24" sh -c "
    \"$bin\" $* &
    pid=\$!
    sleep $wait
    xwd -root -silent > \"$home/shot.xwd\"
    kill \$pid 2>/dev/null || true
  "
/usr/bin/convert "$home/shot.xwd" "$out"
rm -rf "$home"
