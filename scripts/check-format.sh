#!/usr/bin/env bash
# Fails when clang-format (with the repository's .clang-format) would change any tracked C++
# source or header, and names each such file. `clang-format -i FILE` makes one right.
#
#     scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format > /dev/null; then
  echo "check-format: clang-format is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
unformatted=()
for file in "${files[@]}"; do
  # A file the checkout lacks (deleted, not yet committed) has nothing to check.
  [ -f "$file" ] || continue
  if ! clang-format --dry-run --Werror "$file" > /dev/null 2>&1; then
    unformatted+=("$file")
  fi
done

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: ${#unformatted[@]} file(s) differ from .clang-format:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "check-format: run clang-format -i on them" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
