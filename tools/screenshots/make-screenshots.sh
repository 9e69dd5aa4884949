#!/usr/bin/env bash
# Remakes the pictures of the guides from the real program: starts lumashow
# under Xvfb (1024 x 768) on the demo shows of a build, presses "Start SHOW",
# pages and opens the dialogs the guides show, and draws the QUADRIX examples
# of docs/quadrix/ that draw (KOR) with `quadrix run --png`. The pictures are stored small
# (256 colours, no metadata).
#   tools/screenshots/make-screenshots.sh BUILD_DIR OUT_DIR
# Demo shows the script does not know yet get their first pages shot as
# demo-NAME-1.png, demo-NAME-2.png …
set -u

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

if [ "${1:-}" != --inside ]; then
  [ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
  for tool in xvfb-run xauth xdotool import convert timeout; do
    command -v "$tool" >/dev/null || { echo "make-screenshots.sh: $tool is not installed" >&2; exit 1; }
  done
  build=$(cd "$1" && pwd) || exit 1
  [ -x "$build/app/lumashow" ] || { echo "make-screenshots.sh: no program $build/app/lumashow" >&2; exit 1; }
  mkdir -p "$2"
  exec timeout -k 10 900 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    bash "$0" --inside "$build" "$(cd "$2" && pwd)"
fi

build=$2
out=$3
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
G=0 NEXT=1 BACK=2 HELP=3 TEXT=4 END=11
# Answers the dialog whose title matches $1 with the text $2 (Esc when $2 is ESC).
answer() {
  local d
  d=$(wait_window "$1" 50) || fail "the dialog $1 did not open"
  timeout 5 xdotool windowfocus --sync "$d" 2>/dev/null
  if [ "$2" = ESC ]; then xdotool key Escape; else xdotool key ctrl+a type "$2"; xdotool key Return; fi
  sleep 0.5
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

runner_show
for dir in "$build"/demo/*/; do
  name=$(basename "$dir")
  case $name in
    runner-show) ;;
    chess-show) demo_pages "$name" 1 ;;
    pictures-show | media-show) demo_pages "$name" 2 ;;
    *) [ -f "$dir/show.dav" ] && demo_pages "$name" 3 ;;
  esac
done
quadrix_examples
exit 0
