#!/bin/sh
# Installs what is missing, then builds and runs every test twice: once in a
# normal build, once under AddressSanitizer and UBSan. The sanitizer build
# leaves out the browser engine and the tests that need it. The renderer's
# tests then run once more in the normal build with other fonts (one font
# folder of the machine, and no aliases): no test may depend on the fonts a
# machine has.
#
# A build that breaks or a test that fails does not stop the run: both
# builds go on to the end, every failure is listed at the end, and the
# script then exits non-zero.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh" || exit 1
jobs=${JOBS:-$(nproc)}
# A new build folder builds with Ninja; one made before keeps its own tool.
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
export QT_QPA_PLATFORM=offscreen
failures=""

# Runs "$@", and notes $1 (what it is) when it fails.
check() {
  what=$1
  shift
  if ! "$@"; then
    failures="$failures
  $what"
    return 1
  fi
}

# build_and_test <folder> <what> <cmake options...>
build_and_test() {
  dir=$1
  what=$2
  shift 2
  check "$what: configure" cmake -S "$here" -B "$here/$dir" "$@" || return 1
  check "$what: build" cmake --build "$here/$dir" -j"$jobs" || return 1
  check "$what: tests (listed above)" ctest --test-dir "$here/$dir" --output-on-failure -j"$jobs"
}

build_and_test build-test "normal build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1"
normal=$?

# CTest starts the tests that took longest last time first, so that no
# long test is left to run alone at the end; a new sanitizer build folder
# takes the normal build's times (the tests' order of length is much the
# same in both builds).
costs=Testing/Temporary/CTestCostData.txt
if [ ! -f "$here/build-asan/$costs" ] && [ -f "$here/build-test/$costs" ]; then
  mkdir -p "$here/build-asan/Testing/Temporary"
  cp "$here/build-test/$costs" "$here/build-asan/$costs"
fi

build_and_test build-asan "sanitizer build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g0" \
  -DTAVRION_SANITIZE=ON -DTAVRION_WITH_WEBENGINE=OFF

# The renderer's tests with another font set: only the folder of the
# machine's sans-serif font, without the aliases that map the pages' font
# names to look-alikes.
if [ "$normal" -eq 0 ] || [ -x "$here/build-test/tests/bin/tests_renderer" ]; then
  font=$(fc-match -f '%{file}' sans-serif 2>/dev/null || true)
  if [ -n "$font" ] && [ -f "$font" ]; then
    conf="$here/build-test/fonts-one-folder"
    mkdir -p "$conf"
    cat > "$conf/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$(dirname "$font")</dir>
  <cachedir>$conf/cache</cachedir>
</fontconfig>
EOF
    echo "Renderer tests with only the fonts of $(dirname "$font"):"
    check "renderer tests with one font folder (listed above)" env FONTCONFIG_FILE="$conf/fonts.conf" \
      ctest --test-dir "$here/build-test" -R '^renderer_' --output-on-failure -j"$jobs"
  else
    echo "No sans-serif font found: the renderer's tests run with the machine's fonts only."
  fi
fi

if [ -n "$failures" ]; then
  echo "FAILED:$failures" >&2
  exit 1
fi
echo "All builds and tests passed."
