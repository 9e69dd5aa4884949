#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest (headless).
#   scripts/test.sh                 all tests, build in build/
#   scripts/test.sh --sanitize [R]  the tests under ASan/UBSan with leak checking, build in
#                                   build-asan/; R (a ctest -R pattern) picks some of them
# Extra arguments after the options go to CMake (for example -DLUMASHOW_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=0
pattern=""
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=1
  shift
  if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then pattern=$1; shift; fi
fi

scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
if [ $sanitize -eq 1 ]; then
  build_dir=${BUILD_DIR:-build-asan}
  # Set before the build: it runs our tools too (demo shows are drawn and packed).
  supp="$PWD/scripts/lsan.supp"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
  export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  BUILD_DIR=$build_dir scripts/build.sh -DLUMASHOW_SANITIZE=ON -DLUMASHOW_BENCH=OFF "$@"
  args=(--test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 600)
  # The Xvfb tests start the real program with its desktop plumbing; they run in the normal build.
  args+=(-E 'xvfb|smoke')
  if [ -n "$pattern" ]; then args+=(-R "$pattern"); fi
  ctest "${args[@]}"
else
  BUILD_DIR=${BUILD_DIR:-build} scripts/build.sh "$@"
  ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" --timeout 300
fi
