#!/usr/bin/env bash
# Builds every configuration that scripts/test.sh does not build itself, with every compiler
# warning an error: GCC's debug and release presets, and the debug, sanitize and release
# configurations with clang (in build/clang-*); the release builds with the benchmarks; and
# the build a newcomer makes first, a plain `cmake -DCMAKE_BUILD_TYPE=Release` with the tests
# CMake gives by default (in build/plain-release). Then checks that all of them made the same
# demo almanac.
# Fails at the first warning or difference.
#
#     scripts/check-warnings.sh
set -euo pipefail
cd "$(dirname "$0")/.."

werror=(-DKARVONEL_WERROR=ON)
# The release builds take the benchmarks along (the debug builds have the tests).
echo "check-warnings: GCC debug"
cmake --preset debug "${werror[@]}" > /dev/null
cmake --build --preset debug > /dev/null
echo "check-warnings: GCC release"
cmake --preset release "${werror[@]}" -DKARVONEL_BENCHMARKS=ON > /dev/null
cmake --build --preset release > /dev/null
echo "check-warnings: GCC plain release with the tests"
cmake -S . -B build/plain-release -G Ninja -DCMAKE_BUILD_TYPE=Release "${werror[@]}" > /dev/null
cmake --build build/plain-release > /dev/null

clang_build() {
  local name="$1"
  shift
  echo "check-warnings: clang $name"
  cmake -S . -B "build/clang-$name" -G Ninja -DCMAKE_CXX_COMPILER=clang++ "${werror[@]}" "$@" \
    > /dev/null
  cmake --build "build/clang-$name" > /dev/null
}
clang_build debug -DCMAKE_BUILD_TYPE=Debug
clang_build sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVONEL_SANITIZE=ON
clang_build release -DCMAKE_BUILD_TYPE=Release -DKARVONEL_TESTS=OFF -DKARVONEL_BENCHMARKS=ON

# Every build makes the demo almanac (build/*/demo/KARVONEL.DAT); whichever compiler and
# options built the tool, it must be the same file byte for byte.
for build in build/release build/plain-release build/clang-debug build/clang-sanitize \
             build/clang-release; do
  if ! cmp build/debug/demo/KARVONEL.DAT "$build/demo/KARVONEL.DAT"; then
    echo "check-warnings: $build made another demo almanac than build/debug" >&2
    exit 1
  fi
done
echo "check-warnings: the same demo almanac from every build"
echo "check-warnings: no warnings"
