#!/bin/sh
# --help, -h, --version and an unknown argument for each program, run in an
# empty directory: the statuses, the texts, and that no file appears.
# payrota-tool has a command line of its own: its -h and an unknown option.
# Usage: check_command_lines.sh VERSION PAYROTA-TOOL PAYROTA KZ INSTALL
set -u
version=$1
tool=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
status=0
fail() { echo "$*"; status=1; }
# -h prints what --help prints, with status 0.
check_short_help() {
  help=$("$1" --help </dev/null 2>&1)
  out=$("$1" -h </dev/null 2>&1); code=$?
  [ $code -eq 0 ] || fail "$2 -h: status $code"
  [ "$out" = "$help" ] || fail "$2 -h: $out"
}
for binary in "$@"; do
  name=$(basename "$binary")
  [ "$name" = install-program ] && name=install
  out=$("$binary" --help </dev/null 2>&1); code=$?
  [ $code -eq 0 ] || fail "$name --help: status $code"
  flat=$(printf '%s' "$out" | tr '\n' ' ')
  case "$flat" in "Usage: $name [-h | --help | --version]"*current\ directory*) ;;
    *) fail "$name --help: $out" ;; esac
  check_short_help "$binary" "$name"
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
check_short_help "$tool" payrota-tool
out=$("$tool" --bogus </dev/null 2>&1 >/dev/null); code=$?
[ $code -eq 2 ] || fail "payrota-tool --bogus: status $code"
[ "$out" = "payrota-tool: unknown option \"--bogus\"; see payrota-tool --help" ] ||
  fail "payrota-tool --bogus: $out"
[ -z "$(ls -A)" ] || fail "files appeared: $(ls -A)"
exit $status
