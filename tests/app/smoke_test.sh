#!/usr/bin/env bash
# Smoke test of the real program under Xvfb: start lumashow in a folder with
# the demo show, check the start screen, click "Start SHOW", leave the pack
# window with "Weiter zur SHOW", check the first page, end the show with [E].
# Screenshots go to OUTDIR. Exit 77 (skipped) when a tool or the packed demo
# is missing.
#   smoke_test.sh LUMASHOW SHOW.DAV OUTDIR
set -u

. "$(dirname "$0")/xvfb_common.sh"
xvfb_enter 150 "$@"

start_program
import -window root "$out/1-start.png"
expect_pixel "$out/1-start.png" 60 300 100 120 140 4 # start screen colour beside the button

start_show "$out/2-pack.png"
sleep 1.5
import -window root "$out/3-page1.png"
# Page 1 on the 4:3 screen: the orange sun in the middle, the dark sky at
# the upper left (inside the picture whether it fills the screen or its box).
expect_pixel "$out/3-page1.png" 512 384 240 140 30 24
expect_pixel "$out/3-page1.png" 150 150 39 58 116 24

# [E] (the last navigator label) ends the show: the program removes its
# extraction folder and ends.
timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null
xdotool mousemove $((12 + 110 + 11 * 74 + 30)) 717 click 1
for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after [E]"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ -e "$work/cache/lumashow/SHOW" ] && fail "the extraction folder was not removed"
echo "ok: the show ended, its folder is gone"
exit 0
