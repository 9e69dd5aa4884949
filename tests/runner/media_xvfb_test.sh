#!/usr/bin/env bash
# The media demo show in the real program under Xvfb: the video page plays in
# the video panel, F7 shows the media panel in front of it with the position
# moving, and the navigator and subtitle stay in front of the video; the
# slideshow (which makes the main window anew) comes to the film and shows it.
# Usage: media_xvfb_test.sh LUMASHOW SHOW.DAV OUTDIR
set -u
source "$(dirname "$0")/../app/xvfb_common.sh"
xvfb_enter 180 "$@"

start_program
start_show ""
sleep 3
xdotool key ctrl+F1
sleep 3
xdotool key ctrl+F1 # the film page
# The film plays for three seconds: F7 as soon as its black video panel is up.
for attempt in $(seq 1 50); do
  sleep 0.1
  import -window root "$out/media-0.png"
  read -r r g b < <(pixel "$out/media-0.png" 500 600)
  ((r < 30 && g < 30 && b < 30)) && break
done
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

# Back to page 2; "Slideshow EIN" (3 seconds) goes on to the film after page 2's sound.
xdotool key F7
xdotool key ctrl+F2
sleep 3
xdotool key F3
sleep 0.7
for i in 1 2 3 4 5; do xdotool key Down; sleep 0.1; done
xdotool key Return
for box in 1 2; do
  d=$(wait_window '^Darbietungszeit' 60) || break
  timeout 5 xdotool windowfocus --sync "$d" 2>/dev/null
  xdotool key ctrl+a
  xdotool type 3
  xdotool key Return
  sleep 0.3
done
# The film: black around its white ball, inside the video panel (920 x 690 at 52,39).
seen=
for attempt in $(seq 1 80); do
  sleep 0.3
  import -window root "$out/media-3.png"
  read -r r g b < <(pixel "$out/media-3.png" 500 600)
  ((r > 30 || g > 30 || b > 30)) && continue
  white=$(convert "$out/media-3.png" -crop 920x690+52+39 +repage -colorspace gray -threshold 80% -format '%[fx:int(mean*1000)]' info:)
  if ((white > 3)); then seen=1; break; fi
done
[ -n "$seen" ] || fail "the film page of the slideshow showed no film"
echo "ok: the slideshow shows the film ($white per mille white)"
echo PASS
