#!/usr/bin/env python3
"""The one-file reader: the site's page with page.js, karvonel.js and karvonel.wasm inside it
(the last two gzipped, in base64), which the browser opens from disk with no server.

    one_file.py SITE OUT.html"""

import base64
import gzip
import os
import sys


def packed(path):
    with open(path, "rb") as f:
        # mtime 0: the same input makes the same file.
        return base64.b64encode(gzip.compress(f.read(), 9, mtime=0)).decode("ascii")


def main():
    site, out = sys.argv[1], sys.argv[2]
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(site, "page.js"), encoding="utf-8") as f:
        script = f.read()
    if "</script" in script:
        raise SystemExit("page.js holds '</script', which would end its element early")
    loader = '<script src="page.js"></script>'
    if page.count(loader) != 1:
        raise SystemExit("index.html does not load page.js once")
    inside = ('<script id="karvonel-wasm" type="application/octet-stream">%s</script>\n'
              '<script id="karvonel-code" type="application/octet-stream">%s</script>\n'
              '<script>\n%s</script>'
              % (packed(os.path.join(site, "karvonel.wasm")),
                 packed(os.path.join(site, "karvonel.js")), script))
    temporary = out + ".part"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(page.replace(loader, inside))
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, out)


if __name__ == "__main__":
    main()
