#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs
# every test, then runs each fuzz target briefly. Every compiler warning is an error here.
# Last, the other build configurations (GCC and clang) must build without a warning and
# every source must be as clang-format leaves it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset sanitize -DKARVONEL_WERROR=ON
cmake --build --preset sanitize
ctest --preset sanitize
# Every reader of outside input under the fuzzers, a few seconds each.
cmake --preset fuzz -DKARVONEL_WERROR=ON > /dev/null
scripts/fuzz.sh 8
scripts/check-warnings.sh
scripts/check-format.sh
