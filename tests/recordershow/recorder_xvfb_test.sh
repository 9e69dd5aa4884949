#!/usr/bin/env bash
# [V] in a running picture show opens the voice recorder "OrvSound"; "Quit"
# (Esc) closes it and the show goes on. Under Xvfb on demo/runner-show.
#   recorder_xvfb_test.sh LUMASHOW SHOW.DAV OUTDIR
set -u

. "$(dirname "$0")/../app/xvfb_common.sh"
xvfb_enter 120 "$@"

label() { xdotool mousemove $((12 + 110 + $1 * 74 + 30)) 717 click 1; }
VOICE=8

start_program
start_show
sleep 1
label $VOICE
recorder=$(wait_window '^OrvSound$' 100) || fail "[V] did not open the voice recorder"
sleep 1
import -window root "$out/1-recorder.png"
echo "ok: [V] opened the voice recorder"
timeout 5 xdotool windowfocus --sync "$recorder" 2>/dev/null
xdotool key Escape
wait_gone '^OrvSound$' 50 || fail "the voice recorder did not close"
kill -0 "$pid" 2>/dev/null || fail "the program ended with the recorder"
echo "ok: the recorder closed, the show goes on"
exit 0
