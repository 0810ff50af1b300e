#!/usr/bin/env bash
# Set-up, configure, build, then every test under Wine through ctest.
# Usage: scripts/test.sh [BUILD_DIR] [extra ctest arguments...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"; shift || true
bash "$here/scripts/setup.sh" "$build"
jobs=$(nproc)
cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DTOVI2_THIRD_PARTY="$build/third_party" >"$build/configure.log" \
  || { cat "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$jobs" -- --no-print-directory >"$build/build.log" 2>&1 \
  || { grep -E 'error|Error' -A3 "$build/build.log" | head -n 200; exit 1; }
grep -q 'warning:' "$build/build.log" && grep 'warning:' "$build/build.log" | sort -u | head -n 40 || true

. "$here/scripts/wine-env.sh" "$build"
# One persistent wineserver; its helper processes start now, with no pipe of
# ctest's inherited (ctest would otherwise wait for them to close it).
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
cd "$build"
ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
