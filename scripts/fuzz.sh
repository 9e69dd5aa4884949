#!/usr/bin/env bash
# Builds the libFuzzer programs (clang, ASan, UBSan) into build-fuzz/ and runs
# them: scripts/fuzz.sh [TARGET] [SECONDS]. TARGET is dav, rtf, evaluate,
# script, calculator, archive, chess, pagescript, gaptest, jpeg or picture
# (default: all, one after the other); SECONDS per target (default 60).
# scripts/fuzz.sh --ci [SECONDS] builds once and runs every target for SECONDS
# (default 20) and fails when one of them found something. Corpora grow in build-fuzz/corpus/TARGET, seeded
# from the fixtures and golden scripts of tests/data; findings land in
# build-fuzz/findings/TARGET. FUZZ_JOBS (default 1) runs that many workers.
# The runs take one core per worker; -timeout=10 marks a single slow input.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
targets=(dav rtf evaluate script calculator archive chess pagescript gaptest jpeg picture)
ci=
if [ "${1:-}" = --ci ]; then
  ci=1
  seconds=${2:-20}
else
  if [ $# -ge 1 ] && [ "$1" != all ]; then targets=("$1"); fi
  seconds=${2:-60}
fi
jobs=${FUZZ_JOBS:-1}

# FUZZ_NO_BUILD=1 skips the build (for runs started side by side).
if [ -z "${FUZZ_NO_BUILD:-}" ]; then
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMASHOW_FUZZ=ON -DLUMASHOW_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "${FUZZ_BUILD_JOBS:-6}" --target "${targets[@]/#/fuzz_}"
fi

# Seeds: what the tests already know as good and bad input.
seed() {
  local target=$1 corpus=$2
  [ -n "$(ls -A "$corpus" 2>/dev/null)" ] && return 0
  mkdir -p "$corpus"
  case $target in
    dav) python3 fuzz/seeds.py dav "$corpus" ;;
    rtf) cp tests/data/richtext/*.rtf "$corpus"/ ;;
    evaluate) python3 fuzz/seeds.py formulas "$corpus" tests/data/quadrix/golden ;;
    script) python3 fuzz/seeds.py scripts "$corpus" tests/data/quadrix/golden ;;
    calculator) python3 fuzz/seeds.py calculator "$corpus" ;;
    archive) python3 fuzz/seeds.py archive "$corpus" demo ;;
    chess) python3 fuzz/seeds.py chess "$corpus" demo/chess-show ;;
    pagescript) python3 fuzz/seeds.py pagescript "$corpus" ;;
    gaptest) python3 fuzz/seeds.py gaptest "$corpus" tests/testmode/data ;;
    jpeg | picture)
      # The decoder tests' pictures, without the large photos.
      tests/data/pictures/make-pictures.sh "$corpus" >/dev/null
      rm -f "$corpus"/big-* ;;
  esac
}

failed=()
for t in "${targets[@]}"; do
  corpus=$build_dir/corpus/$t
  findings=$build_dir/findings/$t
  mkdir -p "$findings"
  seed "$t" "$corpus"
  case $t in
    dav) max_len=20000 ;;
    rtf) max_len=65536 ;;
    jpeg | picture) max_len=16384 ;;
    *) max_len=4096 ;;
  esac
  extra=()
  # One worker runs in this process (its output and exit code are the run's).
  [ "$jobs" -gt 1 ] && extra+=(-jobs="$jobs" -workers="$jobs")
  echo "== $t: $seconds s, $jobs worker(s)"
  # Leaks are reported as findings, but not the caches fontconfig keeps for the
  # life of the process (the programs that draw text load fonts through it).
  (cd "$findings" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=allocator_may_return_null=1 \
    LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
    "../../fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=$max_len \
    -print_final_stats=1 "${extra[@]}" "../../corpus/$t") || {
    echo "== $t: finding (see $findings)"
    failed+=("$t")
  }
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "== findings in: ${failed[*]}"
  [ -n "$ci" ] && exit 1
fi
exit 0
