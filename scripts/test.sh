#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test, builds and checks the Debian package, builds the web version and runs its
# browser tests, then runs each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize
# The reader in a browser: the web build, then its tests in headless Chromium (Debian's
# python3, where python3-websocket and python3-pil live).
scripts/web.sh --tool build/sanitize/karvonel-tool
/usr/bin/python3 tests/web/browser_test.py build/web build/sanitize/karvonel-tool
# The Debian package from the release build, through lintian.
scripts/package-test.sh
# Every reader of outside input under the fuzzers, a few seconds each.
scripts/fuzz.sh 8
