#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test, builds and checks the Debian package, then runs each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize
# The Debian package from the release build, through lintian.
scripts/package-test.sh
# Every reader of outside input under the fuzzers, a few seconds each.
scripts/fuzz.sh 8
