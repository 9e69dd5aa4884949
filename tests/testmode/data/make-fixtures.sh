#!/usr/bin/env bash
# Remakes the gap pages in Courier New 12, 20, 28 pt and Arial 12 pt: RTF as a
# word processor writes it (font table, \fsN in half points, 1252 escapes).
set -euo pipefail
cd "$(dirname "$0")"
for page in courier12:f0:24 courier20:f0:40 courier28:f0:56 arial12:f1:24; do
  IFS=: read -r name font size <<<"$page"
  printf '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}{\\f1\\fswiss Arial;}}\r\n{\\colortbl;\\red0\\green0\\blue0;}\r\n\\pard\\%s\\fs%s Hauptstadt von \\'"'"'d6sterreich: [Wien], von Frankreich: [Paris].\\par\r\nDie Zugspitze liegt in [Bayern].\\par\r\n}\r\n' \
    "$font" "$size" >"gaps-$name.rtf"
done
