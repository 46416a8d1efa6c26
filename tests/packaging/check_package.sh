#!/bin/sh
# Runs lintian on Debian packages and fails on any error or warning it
# reports; notes ("I:") are shown but pass.
# Usage: check_package.sh PACKAGE.deb...
set -u
if ! command -v lintian >/dev/null 2>&1; then
  echo "check_package: lintian is not installed (tools/install-deps.sh package)" >&2
  exit 1
fi
[ $# -gt 0 ] || { echo "usage: check_package.sh PACKAGE.deb..." >&2; exit 2; }
for package in "$@"; do
  [ -f "$package" ] || { echo "check_package: no package $package" >&2; exit 1; }
done
lintian --info --fail-on error,warning "$@"
status=$?
[ $status -eq 0 ] && echo "lintian: no error, no warning in $*"
exit $status
