#!/bin/sh
# Fails, naming each file, when a C++ source or header of the product
# folders (the rows of cmake/layers.txt), tests, bench, fuzz or tools does
# not follow .clang-format. CLANG_FORMAT names the program (default
# clang-format); the layout is that of clang-format 14.
# Usage: format-check.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/..}"
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "format-check: $clang_format is not installed (Debian: clang-format)" >&2
  exit 2
fi

folders="$(sed 's/#.*//' cmake/layers.txt | awk 'NF { print $1 }') tests bench fuzz tools"
# shellcheck disable=SC2086 # the folder list splits into words on purpose
files=$(find $folders \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
# One run over all the files: clang-format names each place that differs as
# "FILE:LINE:COLUMN: error: code should be clang-formatted".
status=0
# shellcheck disable=SC2086 # the file list splits into words on purpose
output=$("$clang_format" --dry-run --Werror $files 2>&1) || status=$?
unformatted=$(printf '%s\n' "$output" |
              sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' |
              uniq)
if [ -n "$unformatted" ]; then
  for file in $unformatted; do
    echo "$file: not laid out as .clang-format says (clang-format -i $file)"
  done
  echo "format-check: $(echo "$unformatted" | wc -l) file(s) to format" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  printf '%s\n' "$output" >&2
  echo "format-check: $clang_format failed" >&2
  exit 2
fi
