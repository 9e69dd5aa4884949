#!/usr/bin/env bash
# The chess show in the real program under Xvfb, on the demo chess show of the
# chess program mode: [>] to the board, [W] and a pawn moved e2-e4 with the
# mouse (the pawn's picture on e4, e2 empty), [?] to the replay mode, [P] demo 2,
# [W] and [Z] to the mate (the white knight on h6, the black king on g8).
# Screenshots go to OUTDIR. Exit 77 (skipped) when a tool or the show is missing.
#   chessshow_xvfb_test.sh LUMASHOW SHOW.DAV OUTDIR
set -u

. "$(dirname "$0")/../app/xvfb_common.sh"
xvfb_enter 170 "$@"

shot() { sleep 1; import -window root "$out/$1.png"; echo "$out/$1.png"; }
label() { xdotool mousemove $((12 + 110 + $1 * 74 + 30)) 717 click 1; sleep 0.7; }
answer() { sleep 0.8; xdotool key "$@"; sleep 0.5; }
G=0 NEXT=1 BACK=2 HELP=3 TEXT=4 PRINT=5 DEMO=6 LOAD=7 SAVE=8 SETUP=9 MOVE=10 END=11
# The middle of a square (column 1..8, row 1..8) on the screen: the board picture
# stands at the top left of the 1024 x 768 screen.
cx() { echo $((40 + 65 * ($1 - 1) + 32)); }
cy() { echo $((56 + 65 * (8 - $1) + 32)); }
square() { xdotool mousemove "$(cx "$1")" "$(cy "$2")" click 1; sleep 0.5; }

start_program
start_show
s=$(shot 1-title)

label $NEXT
s=$(shot 2-board)
expect_pixel "$s" "$(cx 5)" "$(cy 2)" 250 250 250 40   # the white pawn on e2 in the middle of its square

# Recording: [W] asks, then e2-e4 with the mouse.
label $SETUP
answer Return
square 5 2
square 5 4
s=$(shot 3-recorded)
expect_pixel "$s" "$(cx 5)" "$(cy 2)" 240 217 181 12   # e2 a light square again
expect_pixel "$s" "$(cx 5)" "$(cy 4)" 250 250 250 40   # the pawn on e4

# [?]: the replay mode with its message; [P] demo 2; [W]; [Z] five times.
label $HELP
answer Return
label $DEMO
answer ctrl+a 2 Return
answer Return
label $SETUP
s=$(shot 4-problem)
expect_pixel "$s" "$(cx 8)" "$(cy 4)" 250 250 250 40   # the white rook on h4
for move in 1 2 3 4; do
  label $MOVE
  answer Return   # "Weiter mit Schwarz"
done
label $MOVE
s=$(shot 5-before-end)
answer Return     # "Spiel-Ende von Schwarz !"
s=$(shot 6-mate)
expect_pixel "$s" "$(cx 8)" "$(cy 6)" 250 250 250 40   # the white knight on h6
expect_pixel "$s" "$(cx 7)" "$(cy 8)" 20 20 20 40      # the black king on g8
expect_pixel "$s" "$(cx 8)" "$(cy 8)" 181 136 99 12    # h8 empty (dark)
exit 0
