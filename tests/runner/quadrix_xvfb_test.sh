#!/usr/bin/env bash
# QUADRIX in the real program under Xvfb, on the QUADRIX demo show: the
# script page shows the figure its script draws over the right edge of the
# question text, the result page its two graphs; on the editor page F11 runs
# the script, F10 runs it centred until [W] gives the text back, F9 loads
# demo script 17 and F1 computes a line; on the plotter page a click on a
# function line draws it and the right button tells a point's coordinates.
# Screenshots go to OUTDIR. Exit 77 (skipped) when a tool or the packed show
# is missing.
#   quadrix_xvfb_test.sh LUMASHOW SHOW.DAV OUTDIR
set -u

. "$(dirname "$0")/../app/xvfb_common.sh"
xvfb_enter 170 "$@"

# Number of pixels in the box X Y W H of the screenshot within TOL of R G B.
count_colour() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- | awk -v R="$6" -v G="$7" -v B="$8" -v T="$9" '
    NR > 1 { split($2, c, /[(),]/)
             if ((c[2]-R)^2 <= T*T && (c[3]-G)^2 <= T*T && (c[4]-B)^2 <= T*T) n++ }
    END { print n + 0 }'
}
expect_some() { # shot x y w h r g b tol
  local n
  n=$(count_colour "$@")
  [ "$n" -gt 3 ] || fail "$(basename "$1"): no pixels of about $6 $7 $8 in $4x$5 at $2,$3"
  echo "ok: $(basename "$1"): $n pixels of about $6 $7 $8 in $4x$5 at $2,$3"
}
expect_none() {
  local n
  n=$(count_colour "$@")
  [ "$n" -eq 0 ] || fail "$(basename "$1"): $n pixels of about $6 $7 $8 in $4x$5 at $2,$3"
  echo "ok: $(basename "$1"): none of about $6 $7 $8 in $4x$5 at $2,$3"
}
shot() { sleep 1; import -window root "$out/$1.png"; echo "$out/$1.png"; }
# The navigator labels, 60 wide from x = 110, one every 74 pixels (see runner_xvfb_test.sh).
label() { xdotool mousemove $((12 + 110 + $1 * 74 + 30)) 717 click 1; }
NEXT=1 W=9
# A box of the program titled $3 (a message box is titled like the main
# window); $1 says which, $2 names the screenshot taken while it shows;
# Return closes it.
close_message() {
  local i id= title=${3:-^lumashow$}
  for ((i = 0; i < 50; i++)); do
    id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -vx "$main" | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no message box: $1"
  sleep 0.5
  import -window root "$out/$2.png"
  timeout 5 xdotool windowfocus --sync "$id" 2>/dev/null
  xdotool key --window "$id" Return 2>/dev/null || xdotool key Return
  for ((i = 0; i < 50; i++)); do
    xdotool search --onlyvisible --name "$title" 2>/dev/null | grep -qx "$id" || return 0
    sleep 0.1
  done
  fail "the message box \"$1\" did not close"
}

# The QUADRIX picture is 515 pixels square; on a question page the media
# picture panel stands at the top right, held inside the screen (1024 - 535),
# so the picture's left top is at 499,20 and a point (x, y) of a system
# -r .. r lies at 499 + (x + r) * 515 / 2r, 20 + (r - y) * 515 / 2r.
px() { echo $((499 + ($1 + $3) * 515 / (2 * $3))); }
py() { echo $((20 + ($3 - $2) * 515 / (2 * $3))); }

start_program
start_show

# Page 2, the script page: the right triangle of kor(10,1) with its vertex A
# at (-6,-5); its leg b runs up from A, so (-6,-4) is on its black line.
label $NEXT
s=$(shot 2-script)
expect_some "$s" $(($(px -6 -4 10) - 3)) $(($(py -6 -4 10) - 3)) 7 7 0 0 0 40
expect_some "$s" 40 30 400 40 200 0 0 60                     # the red heading of the question
expect_pixel "$s" $(px 0 -9 10) $(py 0 -9 10) 0 0 255 40      # the blue y axis of the picture

# Page 3, the result page: the red parabola's vertex (0,-2) and the blue line at (0,2) on -8 .. 8.
# Its answer fields lie where the picture would stand: the picture moves down
# below them; its top is the first blue pixel of its y axis.
label $NEXT
s=$(shot 3-result)
top=$(convert "$s" -crop 1x768+$(px 0 0 8)+0 +repage txt:- |
  awk -F'[,:() ]+' '/^[0-9]/ { if ($3 < 60 && $4 < 60 && $5 > 200) { print $2; exit } }')
[ -n "$top" ] || fail "3-result.png: no picture in the column of its y axis"
down=$((top - 20))
[ "$down" -gt 150 ] || fail "3-result.png: the picture at $top still covers the answer fields"
echo "ok: 3-result.png: the picture moved down by $down"
expect_some "$s" $(($(px 0 -2 8) - 4)) $(($(py 0 -2 8) + down - 4)) 9 9 220 0 0 60
expect_some "$s" $(($(px -4 -2 8) - 4)) $(($(py -4 -2 8) + down - 4)) 9 9 0 0 255 60

# Page 4, the editor: F11 draws the red triangle of its script; (-2,-4) is on its side AB.
label $NEXT
sleep 1
s=$(shot 4-panel)
expect_some "$s" 36 30 300 20 0 0 0 60                        # the script's first line, black Courier
xdotool key F11
s=$(shot 5-f11)
expect_some "$s" $(($(px -2 -4 10) - 3)) $(($(py -2 -4 10) - 3)) 7 7 255 0 0 60
# F10: the same run centred 20 pixels below the overlay's top (24): the
# picture's left top at (1024 - 535) / 2 + 10, 54, under the message.
xdotool key F10
close_message "Schalter [<W>] anklicken!" 6-f10
s=$out/6-f10.png
expect_some "$s" $((254 + 8 * 515 / 20 - 3)) $((54 + 14 * 515 / 20 - 3)) 7 7 255 0 0 60
s=$(shot 7-after-f10)
expect_none "$s" 36 30 300 20 255 255 255 10                  # the panel is hidden until [W]: the black stage
label $W
s=$(shot 8-w)
expect_some "$s" 36 30 300 20 0 0 0 60                        # its text is back
# F9 asks for a demo script: number 17, the right triangles.
xdotool key F9
dialog=$(wait_window '^Demoskripts$' 50) || fail "F9 did not open the demo script box"
# Under load the box may not have the keyboard yet when the keys come: try again while it is open.
for attempt in 1 2 3; do
  timeout 5 xdotool windowfocus --sync "$dialog" 2>/dev/null
  xdotool key ctrl+a type 17
  xdotool key Return
  wait_gone '^Demoskripts$' 50 && break
  [ "$attempt" = 3 ] && fail "the demo script box did not close"
done
s=$(shot 9-demo17)
# F11 runs it through its pause to its end: the triangle's side AB from
# (-4,-3) to (4,-3) and the Thales circle of radius 5 through (0,5) are black.
xdotool key F11
close_message "Thaleskreis über der Hypotenuse" 10-run17 '^<Esc><ok>$'
s=$(shot 11-run17-end)
expect_some "$s" $(($(px 0 -3 10) - 3)) $(($(py 0 -3 10) - 3)) 7 7 0 0 0 40
expect_some "$s" $(($(px 0 5 10) - 3)) $(($(py 0 5 10) - 3)) 7 7 0 0 0 40

# Page 5, the plotter: the function lines in Courier 12 from y = 165 (right
# of the test panel of the first question page, from x = 171), one
# every 19 pixels. A click on the first draws x^2 on -5 .. 5 in red, on the
# second adds 2*x in blue; the diagram fills the media picture panel at the
# top right (620 .. 1000 x 20 .. 300).
label $NEXT
s=$(shot 11-plotter)
expect_none "$s" 620 20 380 280 255 0 0 40
xdotool mousemove 230 172 click 1
s=$(shot 12-plot)
expect_some "$s" 620 20 380 280 255 0 0 40
expect_none "$s" 620 20 380 280 0 0 255 40
xdotool mousemove 230 191 click 1
s=$(shot 13-plot-added)
expect_some "$s" 620 20 380 280 255 0 0 40
expect_some "$s" 620 20 380 280 0 0 255 40
# The right button on the diagram: its coordinates in a message.
xdotool mousemove 800 200 click 3
close_message "the coordinates" 14-coordinates
exit 0
