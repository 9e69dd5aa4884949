#!/bin/sh
# Regenerates the RTF fixtures of the rich text tests from the small source
# documents in sources/: one written by LibreOffice Writer, one by pandoc.
# Needs libreoffice-writer-nogui and pandoc (Debian); run it by hand once.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/sources/sample.fodt" "$work/"
soffice --headless -env:UserInstallation="file://$work/profile" \
    --convert-to 'rtf:Rich Text Format' --outdir "$work" "$work/sample.fodt" >/dev/null
cp "$work/sample.rtf" "$here/libreoffice.rtf"
(cd "$here/sources" && pandoc -s -f markdown -t rtf -o "$here/pandoc.rtf" sample.md)
