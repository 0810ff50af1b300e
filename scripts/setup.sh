#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian bookworm machine (as root)
# and makes the Wine prefix inside the build tree. Idempotent: quick when all is there.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
mkdir -p "$build"; build="$(cd "$build" && pwd)"   # Wine wants an absolute prefix

need=()
command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686-posix)
command -v cmake >/dev/null || need+=(cmake)
command -v ffmpeg >/dev/null || need+=(ffmpeg)
command -v python3 >/dev/null || need+=(python3)
[ -d /usr/src/googletest/googletest ] || need+=(googletest)
[ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
command -v wine >/dev/null || need+=(wine)
dpkg -s wine32:i386 >/dev/null 2>&1 || need+=(wine32:i386)
command -v dpkg-source >/dev/null || need+=(dpkg-dev)

# TinyXML comes as Debian's source package, so deb-src must be listed.
src_list=/etc/apt/sources.list.d/tovi2-deb-src.sources
if [ ! -f "$src_list" ]; then
  cat >"$src_list" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  src_added=1
fi

if [ ${#need[@]} -gt 0 ] || [ -n "${src_added:-}" ] || [ ! -d "$build/third_party/tinyxml" ]; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  if [ ${#need[@]} -gt 0 ]; then
    apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  fi
fi

# TinyXML sources (never committed): fetched into the build tree.
if [ ! -f "$build/third_party/tinyxml/tinyxml.h" ]; then
  tmp="$build/third_party/.tinyxml-src"
  rm -rf "$tmp"; mkdir -p "$tmp"
  (cd "$tmp" && apt-get source -qq tinyxml >/dev/null 2>&1)
  dir=$(find "$tmp" -maxdepth 1 -type d -name 'tinyxml-*' | head -n1)
  [ -n "$dir" ] || { echo "setup: could not fetch the tinyxml source package" >&2; exit 1; }
  rm -rf "$build/third_party/tinyxml"
  mv "$dir" "$build/third_party/tinyxml"
  rm -rf "$tmp"
fi

# Wine prefix in the build tree, with the null graphics driver for headless windows.
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEARCH=win32
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 || true
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  # A crashing test program must end, not wait on a crash dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w || true
fi
echo "setup: ready (build tree $build)"
