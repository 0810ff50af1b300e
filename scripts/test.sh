#!/usr/bin/env bash
# Set-up, configure, build (scripts/build.sh), then every test under Wine through ctest.
# Usage: scripts/test.sh [BUILD_DIR] [extra ctest arguments...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"; shift || true
mkdir -p "$build"; build="$(cd "$build" && pwd)"
bash "$here/scripts/build.sh" "$build"

# The tests' time zone and locale are their own, whatever the machine's: Wine takes both
# from the Unix environment (the time tests pin zones of their own on top of this).
export TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8

. "$here/scripts/wine-env.sh" "$build"
# One persistent wineserver; its helper processes start now, with no pipe of
# ctest's inherited (ctest would otherwise wait for them to close it).
wineserver -p </dev/null >/dev/null 2>&1 || true
trap 'wineserver -k 2>/dev/null || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 600 "$@"
