#!/usr/bin/env bash
# Encodes clips through the plug-in with the console host and the stand-in GPU, decodes
# each H.264 file with ffmpeg, compares every picture with the input byte for byte and
# checks the side file against the decoded picture types.
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/../.." && pwd)"
. "$here/scripts/wine-env.sh" "$build"
bin="$build/bin"
work="$build/real-output"
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# w h pixel frames gop bframes types [level]
# A GOP or B-frame count of 0 is not passed: the encoder keeps its own (GOP 30, one
# B-frame). types: "with-B" (some B pictures), "all-I" (every picture a key picture).
# level: the level_idc ffprobe must read (default 51, level 5.1).
run_case() {
  local w=$1 h=$2 pixel=$3 n=$4 gop=$5 bframes=$6 types=$7 level=${8:-51}
  local gopName="gop$gop" bName="b$bframes"
  [ "$gop" -eq 0 ] && gopName="gop-default"
  [ "$bframes" -eq 0 ] && bName="b-default"
  local name="${w}x${h}_${pixel}_${gopName}_${bName}"
  local fmt=yuv420p
  [ "$pixel" = nv12 ] && fmt=nv12
  local in="$work/$name.yuv" out="$work/$name.264" back="$work/$name.decoded.yuv"
  ffmpeg -v error -f lavfi -i "testsrc2=size=${w}x${h}:rate=25" -frames:v "$n" -pix_fmt "$fmt" -f rawvideo -y "$in"
  local args=(--size "${w}x${h}" --frames "$n" --input "$(winepath -w "$in")" --pixel "$pixel")
  [ "$gop" -gt 0 ] && args+=(--gop "$gop")
  [ "$bframes" -gt 0 ] && args+=(--bframes "$bframes")
  (cd "$bin" && wine tovi2-encode.exe "${args[@]}" "$(winepath -w "$out")") >"$work/$name.log" 2>&1 \
    || { cat "$work/$name.log"; fail "$name: tovi2-encode failed"; }
  ffmpeg -v error -i "$out" -f rawvideo -pix_fmt "$fmt" -y "$back" || fail "$name: ffmpeg cannot decode"
  cmp -s "$in" "$back" || fail "$name: decoded pictures differ from the input"
  ffprobe -v error -select_streams v:0 -show_entries frame=pict_type -of csv=p=0 "$out" >"$work/$name.types"
  local got
  got=$(ffprobe -v error -select_streams v:0 -show_entries stream=level -of csv=p=0 "$out")
  [ "$got" = "$level" ] || fail "$name: level $got, expected $level"
  python3 - "$out.metadata" "$work/$name.types" "$n" "$name" "$types" <<'PY'
import struct, sys
meta, types_file, n, name, expected = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
data = open(meta, 'rb').read()
types = [t.strip() for t in open(types_file) if t.strip()]
def fail(msg):
    print('FAIL: %s: %s' % (name, msg)); sys.exit(1)
if len(data) % 17: fail('side file is %d bytes, not a multiple of 17' % len(data))
records = [struct.unpack('<BQII', data[i:i + 17]) for i in range(0, len(data), 17)]
if len(records) != n: fail('%d records for %d pictures' % (len(records), n))
if len(types) != n: fail('ffprobe saw %d pictures' % len(types))
if sorted(r[1] for r in records) != list(range(1, n + 1)): fail('timestamps are not 1..N once each')
for key, ts, idx, zero in records:
    if zero != 0: fail('reserved word %d' % zero)
    if idx != ts - 1: fail('frame index %d for timestamp %d' % (idx, ts))
    if key != (1 if types[idx] == 'I' else 0): fail('key flag %d on a %s picture' % (key, types[idx]))
if expected == 'with-B' and 'B' not in types: fail('no B picture in %s' % ''.join(types))
if expected == 'all-I' and any(t != 'I' for t in types): fail('not every picture is a key picture: %s' % ''.join(types))
PY
  echo "ok: $name ($(stat -c %s "$out") bytes)"
}

run_case 64 48 i420 10 0 0 with-B
run_case 96 64 nv12 12 5 0 with-B
run_case 80 56 i420 14 6 2 with-B
run_case 176 144 nv12 17 0 3 with-B
run_case 640 360 i420 8 4 1 with-B
# A GOP of 1: every picture is a key picture, whatever the B-frame count.
run_case 64 48 nv12 9 1 0 all-I
run_case 80 56 i420 7 1 2 all-I
# Widths that are not a multiple of 16: the last macroblock column is partly cropped.
run_case 854 480 i420 3 0 0 with-B
run_case 1366 768 nv12 3 0 0 with-B
# Above level 5.1's frame size (36,864 macroblocks) the stream says level 6.
run_case 4096 4096 i420 1 0 0 all-I 60

# The frame rate and the bitrate reach the driver as given: ffprobe reads the frame rate
# from the stream, the stand-in driver says what it was initialised with.
rate_log="$work/rate.settings"
rm -f "$rate_log"
(cd "$bin" && STANDIN_NVENC_SETTINGS_LOG="$(winepath -w "$rate_log")" \
   wine tovi2-encode.exe --size 64x48 --frames 3 --fps 30000/1001 --bitrate 3000000 "$(winepath -w "$work/rate.264")") \
  >"$work/rate.log" 2>&1 || { cat "$work/rate.log"; fail "rate: tovi2-encode failed"; }
rate=$(ffprobe -v error -select_streams v:0 -show_entries stream=r_frame_rate -of csv=p=0 "$work/rate.264")
[ "$rate" = "30000/1001" ] || fail "rate: ffprobe reads the frame rate $rate, expected 30000/1001"
expected_settings="size 64x48 frameRate 30000/1001 rateControlMode 2 averageBitRate 2850000 maxBitRate 3000000 vbvBufferSize 3000000"
[ "$(tr -d '\r' <"$rate_log")" = "$expected_settings" ] \
  || fail "rate: the driver was initialised with '$(tr -d '\r' <"$rate_log")', expected '$expected_settings'"
echo "ok: --fps 30000/1001 and --bitrate 3000000 reach the driver"

# Failure: an output folder that does not exist is a clear error, not a success.
if (cd "$bin" && wine tovi2-encode.exe --size 64x48 --frames 2 "$(winepath -w "$work/missing/clip.264")") \
     >"$work/missing.log" 2>&1; then
  fail "an output folder that does not exist was reported as a success"
fi
grep -q "tovi2-encode:" "$work/missing.log" || fail "no error text for a missing output folder"
echo "ok: missing output folder is refused"

# Failure: a full output stream, for the H.264 file and for its side file (each a link
# to /dev/full, so every write answers "disk full"). The error reaches the console host,
# no summary of a finished encoding is printed and the exit status is not 0.
expect_full_failure() {
  local name=$1 target=$2
  if (cd "$bin" && wine tovi2-encode.exe --size 64x48 --frames 5 "$(winepath -w "$target")") \
       >"$work/$name.log" 2>&1; then
    cat "$work/$name.log"; fail "$name: a full output stream was reported as a success"
  fi
  grep -Eq "^tovi2-encode: CTOVIError: (Could not close encoder|CX264CudaFormat: could not encode frame)" \
    "$work/$name.log" || { cat "$work/$name.log"; fail "$name: no clear error for a full output stream"; }
  if grep -q " frames, .* bytes written to " "$work/$name.log"; then
    fail "$name: a summary was printed after a failed encoding"
  fi
  echo "ok: $name is refused"
}
ln -s /dev/full "$work/full.264"
expect_full_failure "full-bitstream" "$work/full.264"
ln -s /dev/full "$work/fullside.264.metadata"
expect_full_failure "full-side-file" "$work/fullside.264"
