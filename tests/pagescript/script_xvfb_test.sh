#!/usr/bin/env bash
# The page scripts of the script demo show in the real program under Xvfb:
# every directive's drawing at its computed place on the screen (the 960 x 720
# pictures stand unfitted at 32,24), a brightening caught between its passes,
# the mosaic, the zoom, the section of script.txt (and not the one of "#71"),
# Esc in a script's wait that keeps the show; the brightness panel with
# "[Speichern]", whose copy outlasts the show; [D] printing the page into a
# PDF. Screenshots go to OUTDIR. Exit 77 (skipped) when a tool or the packed
# show is missing.
#   script_xvfb_test.sh LUMASHOW SHOW.DAV OUTDIR
set -u

. "$(dirname "$0")/../app/xvfb_common.sh"
xvfb_enter 180 "$@"

shot() { import -window root "$out/$1.png"; echo "$out/$1.png"; }
focus_main() { timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null; }
# The navigator labels: 60 wide from x = 110, one every 74 pixels, at y = 717.
label() { xdotool mousemove $((12 + 110 + $1 * 74 + 30)) 717 click 1; }
NEXT=1 PRINT=5 END=11
# A picture point x y on the screen.
at() { echo $((32 + $1)) $((24 + $2)); }
# Waits up to $1 tenths of a second until the screen at $2,$3 is within $7 of
# R G B = $4 $5 $6; the screenshot is $out/$8.png.
wait_colour() {
  local i r g b
  for ((i = 0; i < $1; i++)); do
    import -window root "$out/$8.png"
    read -r r g b < <(pixel "$out/$8.png" "$2" "$3")
    local dr=$((r - $4)) dg=$((g - $5)) db=$((b - $6))
    ((${dr#-} <= $7 && ${dg#-} <= $7 && ${db#-} <= $7)) && return 0
    sleep 0.1
  done
  fail "$8.png at $2,$3 is $r $g $b, expected about $4 $5 $6"
}
count_colour() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- | awk -v R="$6" -v G="$7" -v B="$8" -v T="$9" '
    NR > 1 { split($2, c, /[(),]/)
             if ((c[2]-R)^2 <= T*T && (c[3]-G)^2 <= T*T && (c[4]-B)^2 <= T*T) n++ }
    END { print n + 0 }'
}

start_program
start_show

# Page 1, "text, 28, 2, 100, 60, Hallo Welt": red Arial on a black box at 100,60.
wait_colour 60 $(at 500 400) 150 200 250 8 1-page
wait_colour 60 $(at 104 64) 0 0 0 4 1-text
s=$out/1-text.png
n=$(count_colour "$s" $(at 100 60) 170 40 255 0 0 60)
[ "$n" -gt 100 ] || fail "no red text in the box ($n pixels)"
echo "ok: 1-text.png: $n red pixels of the text in its black box"
expect_pixel "$s" $(at 500 400) 150 200 250 8

# The brightness panel ("#", here its German Shift key) at 10,10; three
# steps brighten the page by 15; "[Speichern]" answers Yes and its message.
focus_main
xdotool key apostrophe
sleep 0.7
s=$(shot 2-panel)
expect_pixel "$s" 262 124 240 240 240 4
for i in 1 2 3; do xdotool mousemove 165 34 click 1; sleep 0.3; done
s=$(shot 3-brighter)
expect_pixel "$s" $(at 500 400) 165 215 255 8
xdotool mousemove 53 105 click 1
d=$(wait_window '^Frage$' 50) || fail "the question of [Speichern] did not come"
timeout 5 xdotool windowfocus --sync "$d" 2>/dev/null
xdotool key Return
wait_gone '^Frage$' 50 || fail "the question of [Speichern] did not close"
sleep 0.5
import -window root "$out/4-saved.png"
xdotool key Return
sleep 0.5
xdotool mousemove 160 105 click 1 # [Exit]
sleep 0.3

# [D]: no printer here, so the page goes into a PDF file picked in the dialog.
label $PRINT
d=$(wait_window '^Als PDF drucken$' 50) || fail "the PDF dialog of [D] did not open"
timeout 5 xdotool windowfocus --sync "$d" 2>/dev/null
xdotool type "$work/druck.pdf"
xdotool key Return
wait_gone '^Als PDF drucken$' 50 || fail "the PDF dialog did not close"
for ((i = 0; i < 50; i++)); do [ -s "$work/druck.pdf" ] && break; sleep 0.1; done
[ -s "$work/druck.pdf" ] || fail "[D] wrote no PDF"
if command -v pdfinfo >/dev/null; then
  info=$(pdfinfo "$work/druck.pdf")
  echo "$info" | grep -q '^Pages: *1$' || fail "the PDF does not have one page: $info"
  read -r w h < <(echo "$info" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\).*/\1 \2/p')
  awk -v w="$w" -v h="$h" 'BEGIN { exit !(w > h) }' || fail "the 960 x 720 page is not printed landscape ($w x $h)"
  echo "ok: [D] printed one landscape page ($w x $h pt)"
fi

# Page 2, "line, 9, 1, 100, 600, 860, 600, 40, 25": 40 yellow dots 19 apart.
label $NEXT
wait_colour 60 $(at 860 600) 255 255 0 40 5-line
s=$out/5-line.png
expect_pixel "$s" $(at 480 600) 255 255 0 40
expect_pixel "$s" $(at 490 600) 30 110 40 12 # between two dots
expect_pixel "$s" $(at 480 590) 30 110 40 12 # above the dots

# Page 3, "rect, 6, 2, 200, 150, 760, 570": a red outline only.
label $NEXT
wait_colour 60 $(at 200 360) 255 0 0 30 6-rect
s=$out/6-rect.png
expect_pixel "$s" $(at 760 360) 255 0 0 30
expect_pixel "$s" $(at 480 150) 255 0 0 30
expect_pixel "$s" $(at 480 360) 90 90 90 8

# Page 4, "img, 1, 10, 120, 150": twelve passes of +10, 150 ms apart, one
# seen between the first and the last, ending at 100 + 120.
label $NEXT
between=
for ((i = 0; i < 60; i++)); do
  import -window root "$out/7-brightening.png"
  read -r r g b < <(pixel "$out/7-brightening.png" $(at 480 360))
  if [ "$r" -ge 115 ] && [ "$r" -le 205 ]; then between=$r; cp "$out/7-brightening.png" "$out/7-midway.png"; fi
  [ "$r" -ge 215 ] && break
  sleep 0.1
done
[ -n "$between" ] || fail "no pass of the brightening was seen between its start and its end"
echo "ok: the brightening was seen at $between on its way"
s=$(shot 8-bright)
expect_pixel "$s" $(at 480 360) 220 220 220 8
# Esc in the wait of a script: the page is repeated and Esc cuts its wait short, the show stays.
label 9
sleep 0.5
xdotool key Escape
sleep 3
s=$(shot 9-escaped)
expect_pixel "$s" 189 717 64 64 96 6 # the navigator: the show goes on
expect_pixel "$s" $(at 480 360) 220 220 220 8

# Page 5, "blob, 400": the red and blue stripes become mixed blocks.
label $NEXT
wait_colour 60 $(at 20 360) 200 30 30 30 10-stripes
sleep 5
s=$(shot 11-mosaic)
n=$(count_colour "$s" 32 24 960 600 115 40 115 45)
[ "$n" -gt 50000 ] || fail "the mosaic mixed only $n pixels of the stripes"
echo "ok: 11-mosaic.png: $n mixed pixels"

# Page 6, "zoom, 150, 25": the white disc of radius 50 in the middle grows to 75.
label $NEXT
wait_colour 60 $(at 480 360) 255 255 255 12 12-disc
s=$out/12-disc.png
expect_pixel "$s" $(at 542 360) 20 20 60 12
wait_colour 60 $(at 542 360) 255 255 255 12 13-zoomed
expect_pixel "$out/13-zoomed.png" $(at 562 360) 20 20 60 12

# Page 7, "anim": its section of script.txt, not the one of "#71" (a wide red frame).
label $NEXT
wait_colour 80 $(at 637 485) 255 255 255 8 14-script
s=$out/14-script.png
expect_pixel "$s" $(at 760 168) 240 220 30 20 # the inserted picture's yellow field
expect_pixel "$s" $(at 620 60) 60 40 20 12    # its black corner is transparent
expect_pixel "$s" $(at 310 525) 255 255 255 12 # the disc zoomed to twice its size inside its rectangle
expect_pixel "$s" $(at 420 525) 60 40 20 12    # outside that rectangle nothing changed
expect_pixel "$s" $(at 5 360) 60 40 20 12      # no frame of another page's section

# [E]: the show ends; the saved picture stays in the data folder, brighter.
label $END
for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after [E]"
wait "$pid"
pid=
saved=$work/cache/lumashow/ORVDATA/bilder/bild1.jpg
[ -f "$saved" ] || fail "the saved picture is not in the data folder"
[ -e "$work/cache/lumashow/SHOW" ] && fail "the extraction folder was not removed"
read -r r g b < <(pixel "$saved" 500 400)
[ "$r" -ge 157 ] && [ "$g" -ge 207 ] || fail "the saved picture is $r $g $b, not the brightened page"
echo "ok: $saved outlasts the show, at 500,400 $r $g $b"
exit 0
