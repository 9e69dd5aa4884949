#!/usr/bin/env bash
# Records and plays back through a private PulseAudio server: a null sink
# plays a 440 Hz sine, and its monitor, remapped into an ordinary source (Qt
# offers no monitors as inputs), stands for the microphone: it runs at the
# sink's real-time pace, unlike a sine source, which delivers ahead of time; another null sink for the loudspeaker,
# whose monitor is recorded meanwhile to show that the playback arrived.
# Runs under Xvfb.
# Needs pulseaudio, pulseaudio-utils, sox and xvfb-run (not part of ctest).
#   tests/recorder/live_recording.sh BUILD_DIR OUTDIR
set -euo pipefail
build=$(realpath "$1")
out=$(mkdir -p "$2" && realpath "$2")
for tool in pulseaudio pactl parecord paplay soxi sox xvfb-run; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
run=$(mktemp -d)
chmod 700 "$run"
export XDG_RUNTIME_DIR=$run HOME=$run XDG_CACHE_HOME=$run/cache PULSE_RUNTIME_PATH=$run/pulse
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  -L module-native-protocol-unix -L "module-null-sink sink_name=speaker" \
  -L "module-null-sink sink_name=room" >"$run/pa.log" 2>&1 &
pa=$!
monitor=
voice=
cleanup() {
  [ -n "$monitor" ] && kill "$monitor" 2>/dev/null || true
  [ -n "$voice" ] && kill "$voice" 2>/dev/null || true
  kill "$pa" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl load-module module-remap-source source_name=microphone master=room.monitor >/dev/null
pactl set-default-source microphone
pactl set-default-sink speaker
sox -n -r 44100 -c 2 -b 16 "$run/voice.wav" synth 30 sine 440 vol 0.5
# A short latency makes the null sink render in small steps, so its
# monitor delivers at once instead of after a second or two.
paplay --latency-msec=20 -d room "$run/voice.wav" &
voice=$!
# The room needs a moment before its monitor delivers in real time.
sleep 2

parecord -d speaker.monitor --file-format=wav "$out/speaker.wav" &
monitor=$!
timeout -k 5 60 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
  env LUMASHOW_LIVE_AUDIO=1 LUMASHOW_LIVE_KEEP="$out/sound.wav" "$build/tests/recorder/recorder_live_test"
kill "$monitor"; wait "$monitor" 2>/dev/null || true; monitor=

echo "--- the recording"
soxi "$out/sound.wav"
echo "--- what reached the loudspeaker"
sox "$out/speaker.wav" -n stat 2>&1 | grep -E "Length|Maximum amplitude|RMS +amplitude"
