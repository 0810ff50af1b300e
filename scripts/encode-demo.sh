#!/usr/bin/env bash
# The main job: set-up, build, then encode a generated clip through the plug-in DLL
# with the stand-in GPU driver, and say what came out.
# Usage: scripts/encode-demo.sh [BUILD_DIR] [tovi2-encode options...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"; shift || true
mkdir -p "$build"; build="$(cd "$build" && pwd)"
bash "$here/scripts/build.sh" "$build" tovi2-encode tovi2_x264cuda nvcuda_standin nvencodeapi_standin

. "$here/scripts/wine-env.sh" "$build"
out="$build/demo"
mkdir -p "$out"
rm -f "$out/clip.264" "$out/clip.264.metadata"
# One GPU of the stand-in driver, able to encode.
export STANDIN_CUDA_DEVICES="${STANDIN_CUDA_DEVICES:-Stand-in GPU|8.6|20|1500000}"
# Run from the caller's directory, so that a relative --input is the caller's file; the
# host loads the plug-in and the stand-in drivers from its own folder.
wine "$build/bin/tovi2-encode.exe" "$@" "$(winepath -w "$out/clip.264")"
# --help: the usage was all there is to show.
[ -f "$out/clip.264" ] || exit 0

echo
echo "H.264 elementary stream: $out/clip.264 ($(stat -c %s "$out/clip.264") bytes)"
ffprobe -v error -select_streams v:0 -count_frames \
        -show_entries stream=codec_name,profile,width,height,r_frame_rate,nb_read_frames \
        -of compact=p=0 "$out/clip.264" || true
meta="$out/clip.264.metadata"
size=$(stat -c %s "$meta")
echo "Metadata side file: $meta ($size bytes, $((size / 17)) records of 17 bytes:" \
     "key flag, timestamp, frame index, reserved)"
python3 - "$meta" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
records = [struct.unpack('<BQII', data[i:i + 17]) for i in range(0, len(data) - 16, 17)]
keys = [r[2] for r in records if r[0]]
print('  first records (key, timestamp, frame index, reserved):', records[:4])
print('  key pictures at frame indexes:', keys[:12], '...' if len(keys) > 12 else '')
PY
echo "(The stand-in GPU codes every macroblock losslessly, so the stream is large: decoding it gives back the pictures exactly.)"
