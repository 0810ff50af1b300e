# Sourced: the environment every Windows program of the build runs in.
_tovi2_build="$(cd "${1:-build}" && pwd)"
export WINEPREFIX="$_tovi2_build/wineprefix" WINEDEBUG=-all WINEARCH=win32
export XDG_DATA_HOME="$_tovi2_build/xdg-data"
mkdir -p "$XDG_DATA_HOME"
unset _tovi2_build
