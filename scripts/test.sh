#!/bin/sh
# Installs what is missing, then builds and runs every test twice: once in a
# normal build, once under AddressSanitizer and UBSan. The sanitizer build
# leaves out the browser engine and the tests that need it.
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
jobs=${JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

cmake -S "$here" -B "$here/build-test" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1"
cmake --build "$here/build-test" -j"$jobs"
ctest --test-dir "$here/build-test" --output-on-failure -j"$jobs"

cmake -S "$here" -B "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g0" \
  -DTAVRION_SANITIZE=ON -DTAVRION_WITH_WEBENGINE=OFF
cmake --build "$here/build-asan" -j"$jobs"
ctest --test-dir "$here/build-asan" --output-on-failure -j"$jobs"
