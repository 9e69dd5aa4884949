#!/usr/bin/env bash
# Installs what is missing, builds, and starts lumashow on a bundled demo show.
#   scripts/run-demo.sh [NAME]   plays demo/NAME (default: runner-show)
#   scripts/run-demo.sh --list   lists the demo shows
# The program plays the show.dav of its start folder, so it starts in the
# folder where the build put the packed demo.
set -euo pipefail
cd "$(dirname "$0")/.."

# The demo shows are the sub-folders of demo/; the first comment line of a
# folder's CMakeLists.txt says what it shows (up to its first stop).
list_demos() {
  local dir name text
  for dir in demo/*/; do
    [ -f "$dir/CMakeLists.txt" ] || continue
    name=$(basename "$dir")
    text=$(sed -n '/^#/!q; s/^# *//; p' "$dir/CMakeLists.txt" | tr '\n' ' ' |
      sed 's/^demo\/[^:]*: *//; s/\([.:;]\) .*/\1/; s/[.:;]$//')
    printf '%-16s %s\n' "$name" "$text"
  done
}

case "${1:-}" in
  --list | -l) list_demos; exit 0 ;;
  --help | -h) sed -n '2,4s/^# \?//p' "$0"; exit 0 ;;
esac
name=${1:-runner-show}
if [ ! -f "demo/$name/CMakeLists.txt" ]; then
  echo "run-demo.sh: no demo show \"$name\"; these exist:" >&2
  list_demos >&2
  exit 2
fi

scripts/install-deps.sh
scripts/build.sh
build_dir=$(cd "${BUILD_DIR:-build}" && pwd)
[ -f "$build_dir/demo/$name/show.dav" ] || {
  echo "run-demo.sh: the build made no $build_dir/demo/$name/show.dav" >&2
  exit 1
}
cd "$build_dir/demo/$name"
exec "$build_dir/app/lumashow"
