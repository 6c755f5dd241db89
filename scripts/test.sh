#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test, builds and checks the Debian package, builds the web version and runs its
# browser tests, then runs each fuzz target briefly. Every compiler warning is an error here.
# Last, the other build configurations (GCC and clang) must build without a warning and every
# source must be as clang-format leaves it.
#
#     scripts/test.sh            # everything CI runs
#     scripts/test.sh --quick    # the build and the unit and replay tests only
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac
jobs=$(nproc)
scripts/install-deps.sh test
cmake --preset sanitize -DKARVONEL_WERROR=ON
cmake --build --preset sanitize
if [ "$quick" = true ]; then
  # The tests that need no window server, browser or install (tests/CMakeLists.txt).
  ctest --preset sanitize -L '^(unit|replay)$' -j"$jobs"
  exit 0
fi
# Each window test has an X server of its own, so all run side by side.
ctest --preset sanitize -j"$jobs"
# The reader in a browser: the web build, then its tests in headless Chromium (Debian's
# python3, where python3-websocket and python3-pil live).
KARVONEL_WERROR=ON scripts/web.sh --tool build/sanitize/karvonel-tool
/usr/bin/python3 tests/web/browser_test.py build/web build/sanitize/karvonel-tool
# The Debian package from the release build, through lintian.
scripts/package-test.sh
# Every reader of outside input under the fuzzers, a few seconds each, all at once.
KARVONEL_WERROR=ON scripts/fuzz.sh --parallel 8
scripts/check-warnings.sh
scripts/check-format.sh
