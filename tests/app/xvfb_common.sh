# Shared harness of the tests that drive the real program under Xvfb.
# A test script sources this file and calls
#   xvfb_enter SECONDS "$@"
# first: outside Xvfb it checks the tools and arguments (LUMASHOW SHOW.DAV
# OUTDIR), then runs the script again inside xvfb-run, bounded by SECONDS,
# and exits 77 (skipped) when a tool or the packed show is missing. Inside,
# it sets lumashow, showdav, out and work, and removes the work folder and
# the program at exit.

xvfb_enter() {
  local seconds=$1
  shift
  if [ "${1:-}" != --inside ]; then
    [ $# -eq 3 ] || { echo "usage: $0 LUMASHOW SHOW.DAV OUTDIR" >&2; exit 2; }
    for tool in xvfb-run xauth xdotool import convert timeout; do
      command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    [ -x "$1" ] || { echo "SKIP: no program $1"; exit 77; }
    [ -f "$2" ] || { echo "SKIP: no packed demo show $2 (is lumashow-pack built?)"; exit 77; }
    mkdir -p "$3"
    rm -f "$3"/*.png
    # The whole run is bounded; the inner part kills the program on any failure.
    exec timeout -k 10 "$seconds" xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
      bash "$0" --inside "$(realpath "$1")" "$(realpath "$2")" "$(realpath "$3")"
  fi
  lumashow=$2
  showdav=$3
  out=$4
  work=$(mktemp -d)
  pid=
  trap xvfb_cleanup EXIT
}

xvfb_cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; sleep 1; kill -9 "$pid" 2>/dev/null; fi
  rm -rf "$work"
}

fail() { echo "FAIL: $*"; exit 1; }

# Starts the program in a start folder holding the show, with its own cache
# folder; sets pid and main (the main window's id).
start_program() {
  mkdir -p "$work/start" "$work/cache"
  cp "$showdav" "$work/start/show.dav"
  export XDG_CACHE_HOME=$work/cache QT_QPA_PLATFORM=xcb
  (cd "$work/start" && exec "$lumashow") &
  pid=$!
  main=$(wait_window '^lumashow$' 200) || fail "the main window did not appear"
  sleep 1
}

# Waits up to $2 tenths of a second for a visible window named $1; prints its id.
wait_window() {
  local i id
  for ((i = 0; i < $2; i++)); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_gone() {
  local i
  for ((i = 0; i < $2; i++)); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Colour of the screenshot $1 at $2,$3 as "R G B".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# Checks that the pixel is within $7 of R G B = $4 $5 $6.
expect_pixel() {
  local shot=$1 x=$2 y=$3 r g b
  read -r r g b < <(pixel "$shot" "$x" "$y")
  local dr=$((r - $4)) dg=$((g - $5)) db=$((b - $6))
  if ((${dr#-} > $7 || ${dg#-} > $7 || ${db#-} > $7)); then
    fail "$(basename "$shot") at $x,$y is $r $g $b, expected about $4 $5 $6"
  fi
  echo "ok: $(basename "$shot") at $x,$y is $r $g $b"
}

# Clicks "Start SHOW" in the middle of the start screen and leaves the pack
# window with "Weiter zur SHOW" (focused when the extraction is done).
# $1: a screenshot file to take while the pack window shows, or empty.
start_show() {
  xdotool mousemove 512 376 click 1
  pack=$(wait_window '^PACK und UNPACK von DAV-Dateien$' 100) || fail "the pack window did not open"
  sleep 1.5
  [ -n "${1:-}" ] && import -window root "$1"
  timeout 5 xdotool windowfocus --sync "$pack" 2>/dev/null
  xdotool key --window "$pack" space 2>/dev/null || xdotool key space
  wait_gone '^PACK und UNPACK von DAV-Dateien$' 50 || {
    xdotool key Return
    wait_gone '^PACK und UNPACK von DAV-Dateien$' 50 || fail "\"Weiter zur SHOW\" did not close the pack window"
  }
}
