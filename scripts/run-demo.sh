#!/usr/bin/env bash
# Installs what is missing, builds, and starts lumashow on the bundled demo show.
# The program plays the show.dav of its start folder, so it starts in the
# folder where the build put the packed demo (a title page, pictures with
# subtitles and optional texts, an info text).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build_dir=$(cd "${BUILD_DIR:-build}" && pwd)
cd "$build_dir/demo/runner-show"
exec "$build_dir/app/lumashow"
