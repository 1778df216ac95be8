#!/bin/sh
# Starts the built editor under a virtual display, waits, and writes a
# screenshot of the whole screen: scripts/screenshot.sh OUT.png [SECONDS] [ARGS...]
# With TAVRION_SHOT_SETTINGS naming a settings file, the editor starts with
# those settings (for instance past its first-run question); otherwise it
# starts as on a new machine. A window manager (openbox) runs on the virtual
# display when it is installed, so windows get their frames and the keyboard
# focus as on a desktop.
set -e
out=$1; shift
wait=${1:-5}; [ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${TAVRION_BIN:-$here/build/bin/tavrion}
home=$(mktemp -d)
if [ -n "$TAVRION_SHOT_SETTINGS" ]; then
  mkdir -p "$home/config/Kestrova Media"
  cp "$TAVRION_SHOT_SETTINGS" "$home/config/Kestrova Media/Tavrion.conf"
fi
HOME=$home XDG_RUNTIME_DIR=$home/run XDG_CONFIG_HOME=$home/config \
  xvfb-run -a -s "-screen 0 1024x768x24" sh -c "
    if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & sleep 1; fi
    \"$bin\" $* &
    pid=\$!
    sleep $wait
    xwd -root -silent > \"$home/shot.xwd\"
    kill \$pid 2>/dev/null || true
  "
/usr/bin/convert "$home/shot.xwd" "$out"
rm -rf "$home"
