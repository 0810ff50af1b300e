#!/usr/bin/env bash
# Set-up, configure and build (all targets, or the ones named) in a build folder.
# Usage: scripts/build.sh BUILD_DIR [target...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"; shift
mkdir -p "$build"; build="$(cd "$build" && pwd)"
bash "$here/scripts/setup.sh" "$build"
cmake -S "$here" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-i686.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DTOVI2_THIRD_PARTY="$build/third_party" >"$build/configure.log" \
  || { cat "$build/configure.log"; exit 1; }
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$build" -j "$(nproc)" "${targets[@]}" -- --no-print-directory >"$build/build.log" 2>&1 \
  || { grep -E 'error|Error' -A3 "$build/build.log" | head -n 200; exit 1; }
grep 'warning:' "$build/build.log" | sort -u | head -n 40 || true
