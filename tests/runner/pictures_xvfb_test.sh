#!/usr/bin/env bash
# The pictures demo show in the real program under Xvfb: a CMYK JPEG, a phone
# photo stored sideways with EXIF orientation 6 and a PNG with a transparent
# cross, each shown the right way up. Every picture has four quarters (red
# top-left, yellow top-right, blue bottom-left, green bottom-right); the test
# looks near each corner of the place the picture must fill on a 1024 x 768
# screen. Screenshots go to OUTDIR. Exit 77 (skipped) when a tool or the
# packed demo show is missing.
#   pictures_xvfb_test.sh LUMASHOW SHOW.DAV OUTDIR
set -u

. "$(dirname "$0")/../app/xvfb_common.sh"
xvfb_enter 120 "$@"

shot() { sleep 1; import -window root "$out/$1.png"; echo "$out/$1.png"; }
# [>] of the navigator (see runner_xvfb_test.sh).
next_page() { xdotool mousemove $((12 + 110 + 74 + 30)) 717 click 1; }
# The four quarters seen near the corners of the box X Y W H, 6 pixels in;
# the bottom row is looked at BOTTOM pixels above the bottom edge (the
# subtitle lies over the picture's lower left).
expect_quarters() {
  local s=$1 x=$2 y=$3 w=$4 h=$5 bottom=$6
  expect_pixel "$s" $((x + 6)) $((y + 6)) 220 30 30 40
  expect_pixel "$s" $((x + w - 7)) $((y + 6)) 240 220 40 40
  expect_pixel "$s" $((x + 6)) $((y + h - bottom)) 30 50 200 40
  expect_pixel "$s" $((x + w - 7)) $((y + h - 7)) 40 170 60 40
}

start_program
start_show

# Page 1: the CMYK JPEG, 800 x 600 at its own size, centred at 112,84; its subtitle.
s=$(shot 1-cmyk)
expect_quarters "$s" 112 84 800 600 50
expect_pixel "$s" 60 300 0 0 0 4            # the black stage beside the picture
expect_pixel "$s" 120 660 160 160 164 12    # the grey subtitle panel

# Page 2: the phone photo, 600 x 800 upright, fitted to 556 x 748 at 234,10.
# Shown as stored (800 x 600 at 112,84) the top-left corner would be black.
next_page
s=$(shot 2-phone)
expect_quarters "$s" 234 10 556 748 128
expect_pixel "$s" 200 300 0 0 0 4

# Page 3: the PNG, 640 x 480 at 192,144; the transparent cross shows black.
next_page
s=$(shot 3-png)
expect_quarters "$s" 192 144 640 480 30
expect_pixel "$s" 512 384 0 0 0 4
expect_pixel "$s" 512 160 0 0 0 4
expect_pixel "$s" 250 384 0 0 0 4

# [E] ends the show and the program.
xdotool mousemove $((12 + 110 + 11 * 74 + 30)) 717 click 1
for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after [E]"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
exit 0
