#!/usr/bin/env bash
# The media demo show in the real program under Xvfb: the video page plays in
# the video panel, F7 shows the media panel in front of it with the position
# moving, and the navigator and subtitle stay in front of the video.
# Usage: media_xvfb_test.sh LUMASHOW SHOW.DAV OUTDIR
set -u
source "$(dirname "$0")/../app/xvfb_common.sh"
xvfb_enter 120 "$@"

start_program
start_show ""
sleep 3
xdotool key ctrl+F1
sleep 3
xdotool key ctrl+F1 # the film page
# Opening the film holds the page build for a moment (keys pressed meanwhile are dropped).
sleep 4
# The panel comes up once the film has opened (its position bar is light grey).
xdotool key F7
shown=
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  sleep 0.5
  import -window root "$out/media-1.png"
  read -r r g b < <(pixel "$out/media-1.png" 500 66)
  if ((r > 150)); then shown=1; break; fi
done
[ -n "$shown" ] || fail "F7 did not show the media panel"
sleep 1.5
import -window root "$out/media-2.png"

# The navigator's [G] label (white) and the subtitle panel (grey) in front of the video.
expect_pixel "$out/media-2.png" 150 705 255 255 255 10
expect_pixel "$out/media-2.png" 120 645 160 160 160 30
# The media panel's position bar, at the top in the middle.
expect_pixel "$out/media-2.png" 500 66 220 220 220 40
# Its position bar and text moved between the two screenshots.
convert "$out/media-1.png" -crop 500x80+262+10 +repage "$out/panel-1.png"
convert "$out/media-2.png" -crop 500x80+262+10 +repage "$out/panel-2.png"
changed=$(compare -metric AE "$out/panel-1.png" "$out/panel-2.png" null: 2>&1 || true)
[ "${changed%% *}" != 0 ] || fail "the media panel's position did not move"
echo "ok: the media panel changed in $changed pixels"
echo PASS
