#!/usr/bin/env python3
"""A picture of the reader in a browser for the README: the site served on 127.0.0.1, headless
Chromium at a small window, the main menu reached with Space, Esc, Space.

    page_screenshot.py SITE OUT.png"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import cdp  # noqa: E402


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    server = cdp.StaticServer(os.path.abspath(sys.argv[1]))
    browser = cdp.Browser()
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=900, height=540,
                     deviceScaleFactor=1, mobile=False)
        reader = browser_test.Reader(browser)
        reader.open(server.url)
        reader.press("Space", wait=False)
        browser.wait_until("document.getElementById('screen').width == 320", 30, "the intro")
        before = reader.state("idleCount")
        reader.press("Esc", wait=False)
        reader.wait_idle_after(before, "the notice")
        reader.press("Space")
        with open(sys.argv[2], "wb") as f:
            f.write(browser.screenshot_png())
    finally:
        browser.close()
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
