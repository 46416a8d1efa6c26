#!/bin/sh
# --help, --version and an unknown argument for each program, run in an
# empty directory: the statuses, the texts, and that no file appears.
# Usage: check_command_lines.sh VERSION PAYROTA KZ INSTALL
set -u
version=$1
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
status=0
fail() { echo "$*"; status=1; }
for binary in "$@"; do
  name=$(basename "$binary")
  [ "$name" = install-program ] && name=install
  out=$("$binary" --help </dev/null 2>&1); code=$?
  [ $code -eq 0 ] || fail "$name --help: status $code"
  flat=$(printf '%s' "$out" | tr '\n' ' ')
  case "$flat" in "Usage: $name [--help | --version]"*current\ directory*) ;;
    *) fail "$name --help: $out" ;; esac
  out=$("$binary" --version </dev/null 2>&1); code=$?
  [ $code -eq 0 ] || fail "$name --version: status $code"
  [ "$out" = "$name $version" ] || fail "$name --version: $out"
  out=$("$binary" -x </dev/null 2>&1 >/dev/null); code=$?
  [ $code -eq 2 ] || fail "$name -x: status $code"
  [ "$out" = "$name: unknown argument \"-x\"; see $name --help" ] || fail "$name -x: $out"
  out=$("$binary" --help extra </dev/null 2>&1 >/dev/null); code=$?
  [ $code -eq 2 ] || fail "$name --help extra: status $code"
  [ "$out" = "$name: unknown argument \"extra\"; see $name --help" ] || fail "$name --help extra: $out"
done
[ -z "$(ls -A)" ] || fail "files appeared: $(ls -A)"
exit $status
