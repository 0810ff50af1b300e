#!/usr/bin/env bash
# Encodes known pictures through the NVENC stand-in (a Windows program under Wine),
# decodes the H.264 file with ffmpeg and compares the pictures byte for byte.
# Usage: ffmpeg_roundtrip.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
src="$2"
. "$src/scripts/wine-env.sh" "$build"
work="$build/nvenc_standin_roundtrip"
rm -rf "$work"
mkdir -p "$work"
command -v ffmpeg >/dev/null || { echo "ffmpeg is missing"; exit 1; }

failures=0
# name width height frames gop bframes idr profile [async]
while read -r name w h frames gop b idr profile mode; do
  [ -z "$name" ] && continue
  out="$work/$name"
  if ! (cd "$build/bin" && wine nvenc_standin_encode.exe "$(winepath -w "$out.264")" "$(winepath -w "$out.ref")" \
        "$w" "$h" "$frames" "$gop" "$b" "$idr" "$profile" ${mode:-} >"$out.log" 2>&1); then
    echo "FAIL $name: encoding"; cat "$out.log"; failures=$((failures + 1)); continue
  fi
  if ! ffmpeg -v error -nostdin -i "$out.264" -fps_mode passthrough -f rawvideo -pix_fmt nv12 -y "$out.dec" \
        >"$out.ffmpeg" 2>&1; then
    echo "FAIL $name: ffmpeg"; cat "$out.ffmpeg"; failures=$((failures + 1)); continue
  fi
  if [ -s "$out.ffmpeg" ]; then
    echo "FAIL $name: ffmpeg reported"; cat "$out.ffmpeg"; failures=$((failures + 1)); continue
  fi
  # The stream's own size and frame rate (the pictures are submitted at 25 per second).
  info="$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height,r_frame_rate -of csv=p=0 "$out.264")"
  if [ "$info" != "$w,$h,25/1" ]; then
    echo "FAIL $name: stream says $info"; failures=$((failures + 1)); continue
  fi
  if ! cmp -s "$out.ref" "$out.dec"; then
    echo "FAIL $name: decoded pictures differ ($(stat -c %s "$out.ref") vs $(stat -c %s "$out.dec") bytes)"
    cmp "$out.ref" "$out.dec" | head -n 1 || true
    failures=$((failures + 1)); continue
  fi
  rm -f "$out.ref" "$out.dec" # large; kept only for a failing case
  echo "ok   $name ($w x $h, $frames pictures, GOP $gop, B $b, IDR $idr, profile $profile ${mode:-sync})"
done <<'CASES'
high_b2        64  48  40 30 2 30 100
short_gop_b1   66  34  23  5 1 10 77
uneven_b3     130  70  29  7 3 14 100
one_mb         16  16   9  3 2  6 100
baseline       48  32  12  4 2  8 66
constrained    32  32  10  5 2 10 257
high444        32  16   9  4 1  8 244
stereo_high    48  32   9  4 1  8 128
all_intra      32  32   6  1 0  1 100
async_b2       80  48  17  6 2 12 100 async
long_idr      176 144  35 12 2 0 100
full_hd      1920 1080  8  6 2 0 100
CASES
if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
