#!/usr/bin/env bash
# The show runner in the real program under Xvfb, on the runner demo show:
# "Start SHOW", the drawn title page, picture pages fitted to the screen with
# their subtitle, the plain and the RTF page text and the info text with [T],
# paging with [>], Ctrl+F1 and Ctrl+F2, the help text with [?], the wrap from
# the last page to the first, the jump dialog of [G], a cross-fade switched on
# with F2 (mid-way and at its end, and ended by Esc), and [E]. Screenshots go to OUTDIR. Exit 77
# (skipped) when a tool or the packed demo show is missing.
#   runner_xvfb_test.sh LUMASHOW SHOW.DAV OUTDIR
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
expect_some() {
  local n
  n=$(count_colour "$@")
  [ "$n" -gt 20 ] || fail "$(basename "$1"): no pixels of about $6 $7 $8 in $4x$5 at $2,$3"
  echo "ok: $(basename "$1"): $n pixels of about $6 $7 $8 in $4x$5 at $2,$3"
}
shot() { sleep 1; import -window root "$out/$1.png"; echo "$out/$1.png"; }
focus_main() { timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null; }
# The navigator: 1000 wide, centred, top = screen height - 2 x its height (34);
# the labels 60 wide from x = 110, one every 74 pixels.
label() { xdotool mousemove $((12 + 110 + $1 * 74 + 30)) 717 click 1; }
G=0 NEXT=1 BACK=2 HELP=3 TEXT=4 END=11

start_program
start_show

# Page 1: the title page, 1000 x 750 centred at 12,9, info colour with a white frame.
s=$(shot 1-title)
expect_pixel "$s" 512 400 255 255 225 6
expect_pixel "$s" 12 300 255 255 255 6
expect_some "$s" 40 20 600 60 0 0 128 60   # the first title line in navy
expect_pixel "$s" 189 717 64 64 96 6        # the navigator between [G] and [>]
expect_pixel "$s" 140 717 255 255 255 6     # [G] on white

# [>]: page 2, 1600 x 1200 fitted to 1004 x 748 at 10,10; green ground, sky above; subtitle.
label $NEXT
s=$(shot 2-picture)
expect_pixel "$s" 300 560 40 160 40 20
expect_pixel "$s" 900 60 150 200 250 20
expect_pixel "$s" 5 300 0 0 0 4             # the black stage around the fitted picture
expect_pixel "$s" 120 650 160 160 164 12    # the grey subtitle panel

# [T]: the plain text of the page over the page canvas (960 x 720 at 32,24), in the info colour.
label $TEXT
s=$(shot 3-plaintext)
expect_pixel "$s" 900 600 255 255 225 6
expect_some "$s" 40 30 500 80 0 0 0 60      # black Arial text
label $TEXT

# Ctrl+F1: page 3; [T] shows its RTF text with a red centred heading.
focus_main
xdotool key ctrl+F1
s=$(shot 4-page3)
expect_pixel "$s" 300 560 20 40 170 20
label $TEXT
s=$(shot 5-rtftext)
expect_pixel "$s" 900 600 255 255 225 6
expect_some "$s" 300 30 424 70 200 0 0 60
label $TEXT

# Ctrl+F1: page 4; [T] shows its section of the info text.
focus_main
xdotool key ctrl+F1
label $TEXT
s=$(shot 6-infotext)
expect_pixel "$s" 900 600 255 255 225 6
expect_pixel "$s" 40 300 0 0 0 6            # left of the info text: the black canvas
expect_some "$s" 60 70 500 60 0 0 0 60
label $TEXT

# Ctrl+F2 back to page 3, [?] shows the help text; Enter closes it.
focus_main
xdotool key ctrl+F2
s=$(shot 7-back)
expect_pixel "$s" 300 560 20 40 170 20
label $HELP
sleep 1
import -window root "$out/8-help.png"
xdotool key Return
sleep 0.5

# [>] twice: page 4, then the wrap to the title page.
label $NEXT
sleep 0.5
label $NEXT
s=$(shot 9-wrapped)
expect_pixel "$s" 512 400 255 255 225 6

# [G]: the jump dialog (title: the page name) takes page 3.
label $G
dialog=$(wait_window '^titel1.jpg$' 50) || fail "the jump dialog did not open"
timeout 5 xdotool windowfocus --sync "$dialog" 2>/dev/null
xdotool key ctrl+a type 3
xdotool key Return
wait_gone '^titel1.jpg$' 50 || fail "the jump dialog did not close"
s=$(shot 10-jumped)
expect_pixel "$s" 300 560 20 40 170 20

# F2 switches transitions on (cross-fade, speed 1: 257 passes, about four
# seconds); [>] fades page 3 into page 4 on the screen, one pass per frame.
# Esc during the effect of Ctrl+F2 finishes it at once and keeps the show.
answer() { # dialog title (a pattern), answer
  local d i
  d=$(wait_window "$1" 50) || fail "the dialog $1 did not open"
  timeout 5 xdotool windowfocus --sync "$d" 2>/dev/null
  xdotool key ctrl+a type "$2"
  xdotool key Return
  for ((i = 0; i < 50; i++)); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -qx "$d" || break
    sleep 0.1
  done
}
focus_main
xdotool key F2
answer '^Bildwechsel$' 1
answer '^Bildwechsel$' 8
answer '^Blenden-Geschwindikeit' 1
answer '^Bildformat$' 0
sleep 1
label $NEXT
sleep 1.5
import -window root "$out/11-midfade.png"
read -r r g b < <(pixel "$out/11-midfade.png" 300 560)
[ "$r" -gt 50 ] && [ "$r" -lt 200 ] && [ "$b" -gt 95 ] && [ "$b" -lt 165 ] ||
  fail "11-midfade.png at 300,560 is $r $g $b, not between the two pictures"
echo "ok: 11-midfade.png at 300,560 is $r $g $b, between the two pictures"
sleep 4
s=$(shot 12-afterfade)
expect_pixel "$s" 300 560 220 180 90 20
focus_main
xdotool key ctrl+F2
sleep 1
xdotool key Escape
s=$(shot 13-escaped)
expect_pixel "$s" 300 560 20 40 170 20
expect_pixel "$s" 189 717 64 64 96 6 # the show goes on: the navigator is there

# [E] ends the show: the program removes its extraction folder and ends.
label $END
for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after [E]"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
# Its own extraction folder and the lock beside it are gone.
compgen -G "$work/cache/lumashow/SHOW*" >/dev/null && fail "the extraction folder was not removed: $(ls "$work/cache/lumashow")"
echo "ok: the show ended, its folder is gone"
exit 0
