#!/bin/sh
# Renders each man page with groff's man macros and every warning on; any
# output at all is a fault of the page.
# Usage: check_man_pages.sh PAGE...
set -eu
status=0
for page in "$@"; do
  [ -f "$page" ] || { echo "missing man page: $page"; status=1; continue; }
  warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1 || echo "groff failed")
  if [ -n "$warnings" ]; then
    echo "$page:"
    echo "$warnings"
    status=1
  fi
  rendered=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>&1 >/dev/null || echo "man -l failed")
  if [ -n "$rendered" ]; then
    echo "$page (man -l):"
    echo "$rendered"
    status=1
  fi
done
exit $status
