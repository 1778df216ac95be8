#!/bin/sh
# Installs what is missing, builds the editor and starts it with the files given.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
# A new build folder builds with Ninja; one made before keeps its own tool.
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release
jobs=${JOBS:-$(nproc)}
cmake --build "$here/build" --target tavrion -j"$jobs"
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  echo "No display: starting the editor on a virtual one (xvfb-run)." >&2
  exec xvfb-run -a "$here/build/bin/tavrion" "$@"
fi
exec "$here/build/bin/tavrion" "$@"
