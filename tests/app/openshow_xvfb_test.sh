#!/usr/bin/env bash
# `lumashow SHOW.dav` as a file manager starts it, under Xvfb: from a start
# folder without show.dav the program extracts the named show at once and
# plays it (the title page, [>] to a picture page), [E] ends it; a file that
# is not there gives its message box and exit 1. Exit 77 (skipped) when a
# tool or the packed demo show is missing.
#   openshow_xvfb_test.sh LUMASHOW SHOW.DAV OUTDIR
set -u

. "$(dirname "$0")/xvfb_common.sh"
xvfb_enter 120 "$@"

mkdir -p "$work/start" "$work/cache" "$work/shows"
cp "$showdav" "$work/shows/erdkunde.dav"
export XDG_CACHE_HOME=$work/cache QT_QPA_PLATFORM=xcb

# A missing file: the message box names it, the program ends with 1.
(cd "$work/start" && exec "$lumashow" "$work/shows/fehlt.dav") &
pid=$!
box=$(wait_window '.' 100) || fail "no message box for the missing show"
sleep 1
import -window root "$out/1-missing.png"
timeout 5 xdotool windowfocus --sync "$box" 2>/dev/null
xdotool key Return
for ((i = 0; i < 50; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the message"
wait "$pid"
status=$?
pid=
[ "$status" -eq 1 ] || fail "a missing show ended with status $status, not 1"
echo "ok: a missing show ends with 1"

# The named show plays at once, though the start folder has no show.dav.
(cd "$work/start" && exec "$lumashow" ../shows/erdkunde.dav) &
pid=$!
pack=$(wait_window '^PACK und UNPACK von DAV-Dateien$' 150) || fail "the pack window did not open by itself"
sleep 1.5
timeout 5 xdotool windowfocus --sync "$pack" 2>/dev/null
xdotool key --window "$pack" space 2>/dev/null || xdotool key space
wait_gone '^PACK und UNPACK von DAV-Dateien$' 50 || fail "\"Weiter zur SHOW\" did not close the pack window"
[ -e "$work/start/show.dav" ] && fail "a show.dav appeared in the start folder"

sleep 1
import -window root "$out/2-title.png"
expect_pixel "$out/2-title.png" 512 400 255 255 225 6 # the title page in the info colour
# PageDown, as a presentation remote sends it: the green hill of page 2.
main=$(wait_window '^lumashow$' 50) || fail "no main window"
timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null
xdotool key Next
sleep 1
import -window root "$out/3-picture.png"
expect_pixel "$out/3-picture.png" 300 560 40 160 40 20
# ".": the screen goes black until the next key.
xdotool key period
sleep 1
import -window root "$out/4-blank.png"
expect_pixel "$out/4-blank.png" 300 560 0 0 0 4
expect_pixel "$out/4-blank.png" 189 717 0 0 0 4 # the navigator is covered too
xdotool key Next
sleep 1
import -window root "$out/5-back.png"
expect_pixel "$out/5-back.png" 300 560 40 160 40 20

# [E] ends the show and the program.
xdotool mousemove $((12 + 110 + 11 * 74 + 30)) 717 click 1
for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after [E]"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ok: the opened show played and ended"
exit 0
