"""Checks a folder written by `karvonel-tool text` against the files export mode wrote for the
same almanac, with conversions of its own: each exported article, read with Python's code page
437 and the eight Hungarian letters the almanac's code page puts in its place, with CR LF as
LF, must be the UTF-8 text file of the same name; each exported picture, decoded by PIL, must
be the PNG of the same name pixel for pixel. Nothing else may be in the folder.

    text_edition_check.py EXPORT_DIR TEXT_DIR

Prints "N texts, M pictures" and exits 0 when all is equal; names every difference otherwise.
"""

import os
import sys

from PIL import Image

# Where the almanac's code page differs from code page 437.
HUNGARIAN = {0x8D: "Í", 0x8F: "Á", 0x93: "ő", 0x95: "Ó", 0x96: "ű", 0x97: "Ú", 0x98: "Ű",
             0xA7: "Ő"}


def to_utf8_text(data):
    data = data.replace(b"\r\n", b"\n")
    return "".join(HUNGARIAN.get(b) or bytes([b]).decode("cp437") for b in data)


def main(export_dir, text_dir):
    faults = []
    expected = set()
    texts = pictures = 0
    for name in sorted(os.listdir(export_dir)):
        stem, kind = os.path.splitext(name)
        path = os.path.join(export_dir, name)
        if kind == ".TXT":
            expected.add(stem + ".txt")
            texts += 1
            with open(path, "rb") as f:
                want = to_utf8_text(f.read())
            try:
                with open(os.path.join(text_dir, stem + ".txt"), "rb") as f:
                    got = f.read().decode("utf-8")
            except (OSError, UnicodeDecodeError) as error:
                faults.append("%s.txt: %s" % (stem, error))
                continue
            if got != want:
                at = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b),
                          min(len(got), len(want)))
                faults.append("%s.txt differs at character %d: %r instead of %r" %
                              (stem, at, got[at:at + 20], want[at:at + 20]))
        elif kind == ".PCX":
            expected.add(stem + ".png")
            pictures += 1
            want = Image.open(path).convert("RGBA")
            try:
                got = Image.open(os.path.join(text_dir, stem + ".png"))
                got.load()
            except OSError as error:
                faults.append("%s.png: %s" % (stem, error))
                continue
            if got.mode != "RGBA" or got.size != want.size:
                faults.append("%s.png: %s %s instead of RGBA %s" %
                              (stem, got.mode, got.size, want.size))
            elif list(got.getdata()) != list(want.getdata()):
                faults.append("%s.png: other pixels than %s" % (stem, name))
    found = set(os.listdir(text_dir))
    for name in sorted(found - expected):
        faults.append("%s: not written by export mode" % name)
    for name in sorted(expected - found):
        faults.append("%s: missing" % name)
    for fault in faults:
        print(fault)
    print("%d texts, %d pictures" % (texts, pictures))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
