#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and
# builds the web version, runs every test (the web version's in Chromium and Firefox too),
# builds and checks the Debian package, then runs each fuzz target briefly. Every compiler
# warning is an error here. Last, the other build configurations (GCC and clang) must build
# without a warning and every source must be as clang-format leaves it.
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
# The reader for browsers, whose tests in headless Chromium and Firefox are among ctest's.
KARVONEL_WERROR=ON scripts/web.sh --tool build/sanitize/karvonel-tool
# Each window test has an X server of its own, so all run side by side.
ctest --preset sanitize -j"$jobs"
# The Debian package from the release build, through lintian.
scripts/package-test.sh
# Every reader of outside input under the fuzzers, a few seconds each, all at once.
KARVONEL_WERROR=ON scripts/fuzz.sh --parallel 8
scripts/check-warnings.sh
scripts/check-format.sh
