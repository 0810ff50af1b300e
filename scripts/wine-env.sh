# Sourced: the environment every Windows program of the build runs in.
export WINEPREFIX="${1:-build}/wineprefix" WINEDEBUG=-all WINEARCH=win32
export XDG_DATA_HOME="${1:-build}/xdg-data"
mkdir -p "$XDG_DATA_HOME"
