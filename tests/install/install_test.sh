#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every file a
# desktop needs is where it looks for it, and that the metadata validates.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
expect() {
  if [ ! -e "$prefix/$1" ]; then echo "missing: $1"; fail=1; fi
}
for program in lumashow lumashow-pack quadrix; do
  expect "bin/$program"
  expect "share/man/man1/$program.1"
done
expect share/applications/lumashow.desktop
expect share/mime/packages/lumashow.xml
expect share/metainfo/io.github.lumashow.lumashow.metainfo.xml
expect share/icons/hicolor/scalable/apps/lumashow.svg
for size in 16 32 48 256; do expect "share/icons/hicolor/${size}x${size}/apps/lumashow.png"; done

# The installed programs run from the prefix.
if ! "$prefix/bin/quadrix" eval "2+3" | grep -q '^5 '; then echo "installed quadrix does not run"; fail=1; fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/lumashow.desktop" || fail=1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$prefix/share/metainfo/io.github.lumashow.lumashow.metainfo.xml" || fail=1
fi
if command -v xmllint >/dev/null; then
  xmllint --noout "$prefix/share/mime/packages/lumashow.xml" || fail=1
fi
# The MIME type is found by its extension and, for a file without one, by its first entry's offset.
if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
  mkdir -p "$prefix/mime-home/mime/packages"
  cp "$prefix/share/mime/packages/lumashow.xml" "$prefix/mime-home/mime/packages/"
  update-mime-database "$prefix/mime-home/mime" >/dev/null 2>&1
  sample="$prefix/ohne-endung"
  { head -c 226 /dev/zero; printf '\xe0\x41\x0a\x00\x00\x00\x00\x00'; head -c 1000 /dev/zero; } > "$sample"
  cp "$sample" "$prefix/unterricht.dav"
  for f in "$sample" "$prefix/unterricht.dav"; do
    got=$(XDG_DATA_HOME="$prefix/mime-home" XDG_DATA_DIRS="$prefix/mime-home:/usr/share" \
          gio info -a standard::content-type "$f" 2>/dev/null | sed -n 's/.*content-type: //p')
    if [ "$got" != "application/x-lumashow-show" ]; then echo "MIME type of $(basename "$f"): '$got'"; fail=1; fi
  done
fi
exit $fail
