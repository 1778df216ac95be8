#!/bin/sh
# Installs what the build needs on Debian (12 or later), skipping what is there.
set -e
pkgs="cmake g++ make qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
 qt6-webengine-dev qt6-multimedia-dev libqt6svg6-dev qt6-image-formats-plugins libgl-dev
 xvfb xauth x11-apps imagemagick openbox lld"
missing=""
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi
