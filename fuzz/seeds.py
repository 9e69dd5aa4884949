#!/usr/bin/env python3
"""Seed corpora for the fuzz programs, made from what the tests already use:
golden scripts, the calculator's test entries, the demo shows, and small
resource files in the fuzz program's input form (a record count byte, the
records, the data area)."""
import glob
import os
import re
import struct
import sys

AREA = 672224


def record(name, params, size, offset):
    n, p = name.encode("cp1252"), params.encode("cp1252")
    return (bytes([len(n)]) + n.ljust(32, b"\0") + bytes([len(p)]) + p.ljust(184, b"\0")
            + struct.pack("<qq", size, offset))


def dav_input(entries, cut=0):
    records, data, at = b"", b"", AREA
    for name, params, body in entries:
        records += record(name, params, len(body), at)
        at += len(body)
        data += body
    out = bytes([len(entries)]) + records + data
    return out[:len(out) - cut] if cut else out


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("cp1252", "replace"))


def golden_sections(folder, wanted):
    for path in sorted(glob.glob(os.path.join(folder, "**", "*.case"), recursive=True)):
        current, lines = None, []
        for line in open(path, encoding="utf-8", errors="replace").read().splitlines():
            if line.startswith("== "):
                if current == wanted:
                    yield path, lines
                current, lines = line[3:].strip(), []
            elif current is not None:
                lines.append(line)
        if current == wanted:
            yield path, lines


def main():
    kind, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    if kind == "dav":
        title = b"\xe0" + b"1" * 223
        write(out, "pages", dav_input([("a.txt", "5,gc,3,4", b"Seite"), ("b.jpg", "#", b"\xff\xd8\xff")]))
        write(out, "title", dav_input([("titel.jpg", "", title), ("text.rtf", "", b"{\\rtf1 x}")]))
        write(out, "cut", dav_input([("a.txt", "", b"aaaa"), ("b.mp3", "", b"bbbbbbbb")], cut=3))
        write(out, "zero", dav_input([("0intro.txt", "", b"x"), ("c.avi", "2", b"v")]))
    elif kind == "formulas":
        seen = set()
        for _, lines in golden_sections(sys.argv[3], "script"):
            for line in lines:
                m = re.match(r"^\.\s*[a-z]\s*=\s*(.+)$", line)
                if m and m.group(1) not in seen:
                    seen.add(m.group(1))
        for f in ["sin(30)+2^3*a", "sqrt(-1)", "1e308*10", "((((x))))", "-2^-3!", "ln(0)"]:
            seen.add(f)
        for i, f in enumerate(sorted(seen)):
            write(out, "f%03d" % i, f)
    elif kind == "scripts":
        for i, (path, lines) in enumerate(golden_sections(sys.argv[3], "script")):
            write(out, "s%03d_%s" % (i, os.path.basename(path)[:-5]), "\r\n".join(lines) + "\r\n")
    elif kind == "calculator":
        entries = ["2+3*4", "a = 5", "7 = b", "pfz(360)", "qua(1,-3,2)", "dif(x^2,1)", "int(x,0,1)",
                   "nul(x^2-2,0,2)", "kom(2,3)", "gau(1.96)", "sqrt(2)^2", "z"]
        for i, e in enumerate(entries):
            write(out, "c%02d" % i, e)
    elif kind == "archive":
        for i, folder in enumerate(sorted({os.path.dirname(p) for p in glob.glob(os.path.join(sys.argv[3], "**", "archiv.txt"), recursive=True)})):
            parts = []
            for name in ["archiv.txt", "script.txt", "search.txt", "titel.txt"]:
                p = os.path.join(folder, name)
                parts.append(open(p, "rb").read().replace(b"\0", b"") if os.path.exists(p) else b"")
            write(out, "show%02d" % i, b"\0".join(parts))
        write(out, "sections", b"a.jpg; 3,gc,2\r\nb.txt\r\n\0#1\r\nline\r\n#2\r\n\0#1 x\0titel\r\n#1\r\nTitel\r\n")
    elif kind == "chess":
        folder = sys.argv[3]
        lists = [open(p, "rb").read() for p in sorted(glob.glob(os.path.join(folder, "f*.txt")))]
        games = [open(p, "rb").read() for p in sorted(glob.glob(os.path.join(folder, "partie*.txt")))]
        for i, figures in enumerate(lists):
            for j, moves in enumerate(games):
                write(out, "game%d%d" % (i, j), figures + b"\0" + moves)
        write(out, "moves", b"#01\r\n#0\r\n\0" + b"1. e2-e4 e7-e5\r\n2. Sg1-f3 ...\r\n3. 0-0 0-0-0\r\n"
              b"4. e7-e8D e4xd5EP\r\n5.\r\n")
        write(out, "bad", b"#01\r\nz9,KW\r\na1\r\n#0\r\n\0" + b"0. x\r\n999999. a1-a2\r\n")
    elif kind == "pagescript":
        # The directive line, then script.txt with the section of page 1.
        directives = ["line, 1, 2, 0, 10, 40, 10, 4, 0", "line, 5, 1, 60, 0, 60, 90, 3, 0",
                      "img, 1, 10, 5, 0", "img, 12, 1, 1, 0", "izoom, 200, 2, 10, 10, 50, 30, 0",
                      "izoom, -200, 2, 10, 10, 50, 30, 1", "pip, 40, 0, 0, 10, 10, p.jpg",
                      "pip, 20, -2, 0, 5, 5, d.jpg", "text, 12, 1, 5, 5, Hallo, Welt", "rect, 2, 2, 5, 5, 40, 30",
                      "blob, 30", "zoom, 150, 3", "zoom, -150, 2", "sc, musik.mp3", "time, 0", "gc, 3, 4"]
        for i, d in enumerate(directives):
            other = directives[(i * 7 + 3) % len(directives)]
            write(out, "d%02d" % i, d + "\r\n#1\r\n" + other + "\r\n" + directives[(i + 1) % len(directives)]
                  + "\r\n#2\r\ntime, 5\r\n")
    elif kind == "gaptest":
        for p in sorted(glob.glob(os.path.join(sys.argv[3], "*.rtf"))):
            write(out, os.path.basename(p), open(p, "rb").read())
        pages = ["Das [Haus] ist [rot].", ".GROSS [A] und [b]", "*2 [a,1,9,0] und [x,a*2] [x]",
                 "+1 [r,1,9,2] [y,r/3] [y] [q]", "Wortliste ((eins zwei drei)) [x]", "~ kein [Test]", "$ Panel [x]",
                 "@ frei [x] {klang}", "§ Plotter <1> [x]", "[" * 25 + "]" * 25, "[a] ] [ [b"]
        for i, t in enumerate(pages):
            write(out, "p%02d" % i, t)


main()
