#!/usr/bin/env bash
# The test mode in the real program under Xvfb, on the geography exam of
# demo/quiz-show: the exam message, two graphic clicks on the map (a hit and
# a miss), a page of plain gaps answered with the keyboard (Enter between the
# fields, typed "#" stays in the field, [>] before "Bewerten" refused without
# losing them) and a word from the word list with the
# mouse, a page of computing gaps with the calculator on a double click,
# "Bewerten", and at the end the result, the name, the protocol printed to a
# PDF through the save dialog and the row of ergebnisse.csv. Screenshots go to
# OUTDIR. Exit 77 (skipped) when a tool or the packed show is missing.
#   testmode_xvfb_test.sh LUMASHOW SHOW.DAV OUTDIR
set -u

. "$(dirname "$0")/../app/xvfb_common.sh"
xvfb_enter 200 "$@"
command -v pdftotext >/dev/null || { echo "SKIP: pdftotext is not installed"; exit 77; }

shot() { sleep 1; import -window root "$out/$1.png"; echo "$out/$1.png"; }
focus_main() { timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null; }
label() { xdotool mousemove $((12 + 110 + $1 * 74 + 30)) 717 click 1; sleep 0.5; }
NEXT=1 TEXT=4
# Message boxes carry the program's title like the main window: a second window of that name.
boxes() { xdotool search --onlyvisible --name '^lumashow$' 2>/dev/null | wc -l; }
wait_box() {
  local i
  for ((i = 0; i < 50; i++)); do [ "$(boxes)" -ge 2 ] && return 0; sleep 0.1; done
  fail "no message box after $1"
}
# Takes a screenshot of the box and closes it with Enter.
answer_box() { wait_box "$1"; shot "$1" >/dev/null; xdotool key Return; sleep 0.5; }
no_box() { sleep 0.5; [ "$(boxes)" -lt 2 ] || fail "a message box opened: $1"; echo "ok: no message box: $1"; }
# Centre "X Y" of the pixels near R G B in the box X0 Y0 W H of a screenshot.
# The pixels are split into bands of rows (a new band where rows stop or the
# leftmost such pixel of a row moves); $10 picks the band (1-based).
centre_of() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 txt:- | awk -v R="$6" -v G="$7" -v B="$8" -v T="$9" \
    -v X0="$2" -v Y0="$3" -v WANT="${10}" -F'[ ,:()]+' '
    NR > 1 { r = $3; g = $4; b = $5
             if ((r-R)^2 <= T*T && (g-G)^2 <= T*T && (b-B)^2 <= T*T) {
               if (!($2 in left) || $1 < left[$2]) left[$2] = $1
               if (!($2 in right) || $1 > right[$2]) right[$2] = $1 } }
    END { band = 0
          for (y = 0; y < 4000; y++) {
            if (!(y in left)) continue
            d = left[y] - lastleft
            if (band == 0 || y > lasty + 1 || d > 5 || d < -5) band++
            lasty = y; lastleft = left[y]
            if (band == WANT) { if (!seen || left[y] < x1) x1 = left[y]; if (!seen || right[y] > x2) x2 = right[y]
                                if (!seen) y1 = y; y2 = y; seen = 1 } }
          if (seen) print X0 + int((x1 + x2) / 2), Y0 + int((y1 + y2) / 2) }'
}

export LUMASHOW_SEED=7
start_program
start_show
answer_box 01-exam-mode                # "Im "Prüfungsmodus" ist nur Vorwärtsblättern [>] möglich!"

# Page 2, the map at its own size centred (112,84): Vienna hit, then a miss beside the lake.
label $NEXT
shot 02-map >/dev/null
xdotool mousemove $((112 + 640)) $((84 + 250)) click 1
answer_box 03-hit                      # "RICHTIG - 1 Treffer von 2 erreicht !"
xdotool mousemove $((112 + 400)) $((84 + 300)) click 1
answer_box 04-miss                     # "FALSCH - 1 Treffer von 2 erreicht !"
answer_box 05-clicks-used-up           # "Alle Klicks dieser Bildseite sind verbraucht. ..."

# Page 3: [T] lays the fields over the gaps; the first has the focus.
label $NEXT
label $TEXT
s=$(shot 06-gaps)
expect_pixel "$s" 36 676 240 240 240 30   # the face of "Bewerten" on the test panel
xdotool type --delay 80 'wien#'
no_box 'typing "#" into a field'
xdotool key BackSpace Return
xdotool type --delay 80 'inn'
xdotool key Return
xdotool type --delay 80 'bodensee'
# [>] before "Bewerten" is refused; the text keeps its fields and their answers.
label $NEXT
answer_box 06b-evaluate-first          # "Zuerst <<Bewerten>> ausführen!"
# The word "Donau" of the word list (the only blue text) and then the second field.
s=$(shot 07-typed)
read -r wx wy < <(centre_of "$s" 32 24 960 720 0 0 200 50 1)
[ -n "${wx:-}" ] || fail "the word list's blue word is not on the page"
xdotool mousemove "$wx" "$wy" click 1
sleep 0.3
read -r fx fy < <(centre_of "$s" 160 24 830 720 255 255 225 3 2)
[ -n "${fx:-}" ] || fail "no second answer field on the page"
xdotool mousemove "$fx" "$fy" click 1
s=$(shot 08-word-picked)
xdotool mousemove 80 685 click 1         # "Bewerten"
answer_box 09-evaluated                # "Richtige Antworten: 3 von 3"
shot 10-marked >/dev/null

# Page 4: computing gaps; a double click opens the calculator, then the answer is typed.
label $NEXT
label $TEXT
s=$(shot 11-computing)
read -r fx fy < <(centre_of "$s" 160 24 830 720 255 255 225 3 1)
[ -n "${fx:-}" ] || fail "no answer field on the computing page"
xdotool mousemove "$fx" "$fy" click --repeat 2 --delay 80 1
calc=$(wait_window '^RENKO - Taschenrechner$' 50) || fail "the double click did not open the calculator"
shot 12-calculator >/dev/null
# Esc neither closes the calculator nor, with its release, ends the show behind it.
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name '^RENKO - Taschenrechner$' >/dev/null || fail "Esc closed the calculator"
# "Schließen" closes it.
xdotool mousemove 712 539 click 1
wait_gone '^RENKO - Taschenrechner$' 50 || fail "the calculator did not close"
xdotool mousemove "$fx" "$fy" click 1
xdotool key ctrl+a
xdotool type --delay 80 '836'
xdotool mousemove 80 685 click 1
answer_box 13-evaluated                # "Richtige Antworten: 1 von 1"

# Page 5, then [>] past the last page: the result, the name, the protocol.
label $NEXT
label $NEXT
answer_box 14-result                   # "ENDE der SHOW ..."
name=$(wait_window '^Test$' 50) || fail "the name question did not open"
timeout 5 xdotool windowfocus --sync "$name" 2>/dev/null
xdotool key ctrl+a
xdotool type --delay 50 'Muster, Max'
shot 15-name >/dev/null
xdotool key Return
save=$(wait_window '^Als PDF drucken$' 80) || fail "no printer and no PDF choice"
timeout 5 xdotool windowfocus --sync "$save" 2>/dev/null
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/gedruckt.pdf"
shot 16-save-dialog >/dev/null
xdotool key Return

for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after the exam"
wait "$pid"
pid=

[ -s "$work/gedruckt.pdf" ] || fail "the protocol was not printed to the PDF"
printed=$(pdftotext -layout "$work/gedruckt.pdf" -)
for line in "2. Aufgabe, Richtige Antworten: 3 von 3" "3. Aufgabe, Richtige Antworten: 1 von 1" \
            "Richtige Grafik-Klicks: 1 von 2" "Ergebnis: 50.00 %" "Name: Muster, Max"; do
  grep -qF "$line" <<<"$printed" || fail "the printed protocol lacks \"$line\""
  echo "ok: printed: $line"
done
table=$(find "$work/cache" -name ergebnisse.csv | head -n 1)
[ -n "$table" ] || fail "no ergebnisse.csv in the data folder"
rows=$(tr -d '\r' <"$table")   # the table has CR LF lines for spreadsheet programs
sed -n 1p <<<"$rows" | grep -qx 'datum;zeit;name;show;luecken_richtig;luecken_gesamt;klicks_richtig;klicks_gesamt;prozent' ||
  fail "the results table has no header"
sed -n 2p <<<"$rows" | grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2};[0-9:]{8};Muster, Max;start;4;4;1;2;50,00$' ||
  fail "the results row is $(sed -n 2p <<<"$rows")"
echo "ok: results row: $(sed -n 2p <<<"$rows")"
kept=$(find "$(dirname "$table")/protokolle" -name '*_Muster_Max.pdf' | head -n 1)
[ -n "$kept" ] || fail "the protocol was not kept in protokolle/"
pdftotext "$kept" - | grep -qF "Name: Muster, Max" || fail "the kept protocol lacks the name"
echo "ok: kept protocol $(basename "$kept")"
exit 0
