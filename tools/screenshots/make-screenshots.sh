#!/usr/bin/env bash
# Remakes the pictures of the guides from the real program: starts lumashow
# under Xvfb (1024 x 768) on the demo shows of a build, presses "Start SHOW",
# pages and opens the dialogs the guides show, and draws the QUADRIX examples
# of docs/quadrix/ that draw (KOR) with `quadrix run --png`. The pictures are stored small
# (256 colours, no metadata).
#   tools/screenshots/make-screenshots.sh BUILD_DIR OUT_DIR [PART...]
# PART (runner_show, demo_pages, quiz_show, quadrix_panel, voice_recorder,
# quadrix_examples) remakes only those pictures.
# Demo shows the script does not know yet get their first pages shot as
# demo-NAME-1.png, demo-NAME-2.png …
set -u

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

if [ "${1:-}" != --inside ]; then
  [ $# -ge 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR [PART...]" >&2; exit 2; }
  for tool in xvfb-run xauth xdotool import convert timeout; do
    command -v "$tool" >/dev/null || { echo "make-screenshots.sh: $tool is not installed" >&2; exit 1; }
  done
  build=$(cd "$1" && pwd) || exit 1
  [ -x "$build/app/lumashow" ] || { echo "make-screenshots.sh: no program $build/app/lumashow" >&2; exit 1; }
  mkdir -p "$2"
  exec timeout -k 10 900 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    bash "$0" --inside "$build" "$(cd "$2" && pwd)" "${@:3}"
fi

build=$2
out=$3
shift 3
parts=${*:-runner_show demo_pages quiz_show quadrix_panel voice_recorder quadrix_examples}
lumashow=$build/app/lumashow
quadrix=$build/tools/quadrix/quadrix
work=$(mktemp -d)
pid=
# The helpers of the Xvfb tests: start_program, start_show, wait_window, wait_gone.
. "$repo/tests/app/xvfb_common.sh"
trap xvfb_cleanup EXIT
fail() { echo "make-screenshots.sh: $*" >&2; exit 1; }

# Stores the screen (or the picture $2) as $1.png, small.
store() {
  local target=$out/$1.png
  if [ -n "${2:-}" ]; then cp "$2" "$work/raw.png"; else import -window root "$work/raw.png"; fi
  convert "$work/raw.png" -strip -colors 256 "PNG8:$target"
  if command -v pngcrush >/dev/null; then
    pngcrush -q -ow "$target" >/dev/null 2>&1
  fi
  echo "wrote $target"
}
shot() { sleep "${2:-1}"; store "$1"; }
focus_main() { timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null; }
# The navigator labels: 60 wide from x = 110 of the centred 1000-wide bar, one every 74 pixels.
label() { xdotool mousemove $((12 + 110 + $1 * 74 + 30)) 717 click 1; }
G=0 NEXT=1 BACK=2 HELP=3 TEXT=4 VOICE=8 END=11
# Answers the dialog whose title matches $1 with the text $2 (Esc when $2 is ESC).
answer() {
  local d
  d=$(wait_window "$1" 50) || fail "the dialog $1 did not open"
  timeout 5 xdotool windowfocus --sync "$d" 2>/dev/null
  if [ "$2" = ESC ]; then xdotool key Escape; else xdotool key ctrl+a type "$2"; xdotool key Return; fi
  sleep 0.5
}
# Stores only the window $2 (a dialog or a tool window) as $1.png.
store_window() {
  import -window "$2" "$work/win.png" || fail "no picture of the window for $1"
  store "$1" "$work/win.png"
}
# Message boxes carry the program's title like the main window: the box is the
# visible window of that name that is not the main window; waits up to $1
# tenths of a second (5 s).
message_box() {
  local i id
  for ((i = 0; i < ${1:-50}; i++)); do
    id=$(xdotool search --onlyvisible --name '^lumashow$' 2>/dev/null | grep -vx "$main" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Closes the message box that opens now with Enter (it has the focus); the
# next box may follow at once, so it waits for this box's window to go.
close_box() {
  local i box
  box=$(message_box) || fail "no message box $1"
  xdotool key Return
  for ((i = 0; i < 50; i++)); do
    xdotool search --onlyvisible --name '^lumashow$' 2>/dev/null | grep -qx "$box" || { sleep 0.3; return 0; }
    sleep 0.1
  done
  fail "the message box $1 stayed open"
}
# Starts the program on the demo show $1 and leaves the pack window.
open_demo() {
  showdav=$build/demo/$1/show.dav
  rm -rf "$work/start" "$work/cache"
  start_program
}
stop_program() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; sleep 1; kill -9 "$pid" 2>/dev/null; fi
  wait "$pid" 2>/dev/null
  pid=
}

runner_show() {
  open_demo runner-show
  shot start-screen 0.5
  start_show "$work/pack.png"
  store pack-window "$work/pack.png"
  shot title-page 1.5
  label $NEXT
  shot picture-page
  xdotool mousemove 1000 20 # no tool tip in the next shot
  label $TEXT
  shot plain-text
  label $TEXT
  focus_main
  xdotool key ctrl+F1
  label $TEXT
  shot rtf-text
  label $TEXT
  focus_main
  xdotool key ctrl+F1
  label $TEXT
  shot info-text
  label $TEXT
  label $HELP
  shot help-text
  xdotool key Return
  sleep 0.5
  label $G
  d=$(wait_window '^bild4.jpg$' 50) || fail "the jump dialog did not open"
  shot jump-dialog 0.5
  answer '^bild4.jpg$' 2
  focus_main
  xdotool key F2
  d=$(wait_window '^Bildwechsel$' 50) || fail "the F2 dialog did not open"
  shot transitions-dialog 0.5
  answer '^Bildwechsel$' 0
  # The tool tip of a navigator label.
  # (Qt shows it after the mouse has rested on the label.)
  focus_main
  xdotool mousemove $((12 + 110 + NEXT * 74 + 20)) 712
  sleep 0.3
  xdotool mousemove $((12 + 110 + NEXT * 74 + 30)) 717
  sleep 3
  store navigator-tooltip
  stop_program
}

# The first pages of a demo show: $1 the demo, $2 the number of pages to shoot.
demo_pages() {
  local name=$1 count=$2 i
  [ -f "$build/demo/$name/show.dav" ] || { echo "skipped: no $name"; return 0; }
  open_demo "$name"
  start_show
  sleep 1.5
  store "demo-$name-1"
  for ((i = 2; i <= count; i++)); do
    focus_main
    label $NEXT
    sleep 1.5
    store "demo-$name-$i"
  done
  stop_program
}

# The geography exam of quiz-show: the gap page after "Bewerten", the
# calculator of a computing gap, the result at the end and where the
# protocol and the results table are kept (listed on the output).
quiz_show() {
  local box fx fy calc name save
  [ -f "$build/demo/quiz-show/show.dav" ] || { echo "skipped: no quiz-show"; return 0; }
  export LUMASHOW_SEED=7 # the same random numbers in the computing gaps each time
  open_demo quiz-show
  start_show
  close_box "of the exam mode"
  # The map: one hit on Vienna, one miss; then the clicks are used up.
  label $NEXT
  sleep 1
  xdotool mousemove $((112 + 640)) $((84 + 250)) click 1
  close_box "of the hit"
  xdotool mousemove $((112 + 400)) $((84 + 300)) click 1
  close_box "of the miss"
  close_box "of the used-up clicks"
  # The gap page: one right answer, one wrong, one right.
  label $NEXT
  sleep 0.5
  label $TEXT
  sleep 1
  xdotool type --delay 60 'Wien'
  xdotool key Return
  xdotool type --delay 60 'Rhein'
  xdotool key Return
  xdotool type --delay 60 'Bodensee'
  xdotool mousemove 80 685 click 1 # "Bewerten"
  message_box >/dev/null || fail "no message after Bewerten"
  sleep 0.5
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop 1024x400+0+0 +repage "$work/top.png" # the box over the fields
  store gap-test-evaluated "$work/top.png"
  close_box "after Bewerten"
  shot gap-test-marked
  # The computing page: a double click on the answer field opens the calculator.
  label $NEXT
  sleep 0.5
  label $TEXT
  sleep 1
  import -window root "$work/page.png"
  read -r fx fy < <(convert "$work/page.png" -crop 830x720+160+24 +repage -depth 8 txt:- |
    awk -F'[ ,:()]+' 'NR > 1 && $3 == 255 && $4 == 255 && $5 >= 222 && $5 <= 228 { print 160 + $1 + 5, 24 + $2 + 5; exit }')
  [ -n "${fx:-}" ] || fail "no answer field on the computing page"
  xdotool mousemove "$fx" "$fy" click --repeat 2 --delay 80 1
  calc=$(wait_window '^RENKO - Taschenrechner$' 50) || fail "the calculator did not open"
  sleep 1
  store_window calculator "$calc"
  xdotool mousemove 712 539 click 1 # "Schließen"
  wait_gone '^RENKO - Taschenrechner$' 50 || fail "the calculator did not close"
  xdotool mousemove "$fx" "$fy" click 1
  xdotool key ctrl+a
  xdotool type --delay 60 '836'
  xdotool mousemove 80 685 click 1
  close_box "after Bewerten on the computing page"
  # Past the last page: the result, the name, the protocol as a PDF.
  label $NEXT
  sleep 1
  label $NEXT
  box=$(message_box) || fail "no result at the end"
  sleep 0.5
  store_window exam-result "$box"
  close_box "of the result"
  name=$(wait_window '^Test$' 50) || fail "the name question did not open"
  timeout 5 xdotool windowfocus --sync "$name" 2>/dev/null
  xdotool key ctrl+a
  xdotool type --delay 40 'Muster, Max'
  xdotool key Return
  save=$(wait_window '^Als PDF drucken$' 80) || fail "no PDF choice for the protocol"
  timeout 5 xdotool windowfocus --sync "$save" 2>/dev/null
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$work/gedruckt.pdf"
  xdotool key Return
  sleep 3
  echo "data folder after the exam:"
  (cd "$work/cache" && find . -path '*ORVDATA*' \( -name ergebnisse.csv -o -path '*protokolle*' \) | sort)
  stop_program
  unset LUMASHOW_SEED
}

# The question page of the QUADRIX demo show whose script draws the parabola
# and the line into the panel beside the question.
quadrix_panel() {
  [ -f "$build/demo/quadrix-show/show.dav" ] || { echo "skipped: no quadrix-show"; return 0; }
  open_demo quadrix-show
  start_show
  sleep 1.5
  label $NEXT
  sleep 2.5
  focus_main
  label $NEXT
  shot quadrix-panel 2.5
  stop_program
}

# The voice recorder of [V] over the title page of the runner show.
voice_recorder() {
  local recorder
  open_demo runner-show
  start_show
  sleep 1
  label $VOICE
  recorder=$(wait_window '^OrvSound$' 100) || fail "[V] did not open the voice recorder"
  sleep 1
  store_window voice-recorder "$recorder"
  stop_program
}

quadrix_examples() {
  local script name
  [ -x "$quadrix" ] || { echo "skipped: no $quadrix"; return 0; }
  for script in "$repo"/docs/quadrix/*.txt; do
    [ -f "$script" ] || continue
    grep -q 'KOR(' "$script" || continue # only scripts that draw
    name=$(basename "$script" .txt)
    "$quadrix" run --png "$work/q.png" "$script" >/dev/null 2>"$work/q.err" ||
      fail "quadrix run $script failed: $(cat "$work/q.err")"
    convert "$work/q.png" -resize '480x480>' "$work/q-small.png"
    store "quadrix-$name" "$work/q-small.png"
  done
}

all_demo_pages() {
  local dir name
  for dir in "$build"/demo/*/; do
    name=$(basename "$dir")
    case $name in
      runner-show) ;;
      chess-show) demo_pages "$name" 1 ;;
      pictures-show | media-show) demo_pages "$name" 2 ;;
      *) [ -f "$dir/show.dav" ] && demo_pages "$name" 3 ;;
    esac
  done
}

for part in $parts; do
  case $part in
    runner_show | quiz_show | quadrix_panel | voice_recorder | quadrix_examples) "$part" ;;
    demo_pages) all_demo_pages ;;
    *) fail "unknown part $part" ;;
  esac
done
exit 0
