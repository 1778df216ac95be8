#!/bin/sh
# Compiles the predefined applets into resources/EJava/ (Debian package
# default-jdk-headless gives javac). Each applet has its own folder there:
# the clock and the fader use the ticker's helpers, so Ticker.class goes
# beside them too.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../resources/EJava"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
javac --release 8 -nowarn -d "$tmp" "$here"/Ticker.java "$here"/Clock.java "$here"/Fader.java
mkdir -p "$out/ticker" "$out/clock" "$out/fader"
cp "$tmp/Ticker.class" "$out/ticker/"
cp "$tmp/Clock.class" "$tmp/Ticker.class" "$out/clock/"
cp "$tmp/Fader.class" "$tmp/Ticker.class" "$out/fader/"
