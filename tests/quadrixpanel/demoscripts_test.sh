#!/bin/sh
# Every demo script of the panel's F9 box checks clean and runs to its end
# without the error flag (exit 3); the answers of <n>.answers fill its boxes,
# and expected.txt names lines the runs must write.
# Usage: demoscripts_test.sh QUADRIX_TOOL SCRIPT_FOLDER DATA_FOLDER
tool=$1 scripts=$2 data=$3
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d) || exit 1
trap 'rm -rf "$out"' EXIT
failed=0 count=0
for script in "$scripts"/10[0-3][0-9].txt; do
  n=$(basename "$script" .txt)
  count=$((count + 1))
  if ! "$tool" check "$script" >"$out/$n.check" 2>&1; then
    echo "FAIL $n: quadrix check lists failing lines:"; cat "$out/$n.check"; failed=1
  fi
  answers=/dev/null
  [ -f "$data/$n.answers" ] && answers="$data/$n.answers"
  "$tool" run --answers "$answers" "$script" >"$out/$n.run" 2>/dev/null
  rc=$?
  if [ $rc -ne 0 ]; then echo "FAIL $n: quadrix run ended with $rc"; failed=1; fi
  if ! tail -n 1 "$out/$n.run" | grep -qx 'end\.'; then
    echo "FAIL $n: the run's text does not end with end."; failed=1
  fi
done
[ $count -eq 30 ] || { echo "FAIL: $count demo scripts instead of 30"; failed=1; }
while IFS='|' read -r n line; do
  case $n in '#'*|'') continue ;; esac
  if ! grep -qxF -- "$line" "$out/$n.run"; then
    echo "FAIL $n: no line \"$line\" in its run:"; cat "$out/$n.run"; failed=1
  fi
done <"$data/expected.txt"
exit $failed
