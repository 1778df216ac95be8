#!/bin/sh
# Installs what the build needs on Debian (12 or later), skipping what is there.
# Every name below is a real package, never a virtual one (a name only
# provided by another package is never reported installed, so that apt-get
# would run on every call): apt-get runs, and needs root and the network,
# only when something is really missing.
set -e
pkgs="cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
 qt6-webengine-dev qt6-multimedia-dev qt6-svg-dev qt6-image-formats-plugins libgl-dev
 xvfb xauth x11-apps imagemagick openbox lld ninja-build"
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Installing needs root: run this as root, or install these packages first." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi
