#!/bin/sh
# Runs the main program in a scratch data directory under the build folder.
# The first run sets the demo passwords with the password utility: the first
# password is "demo", the second "records".
set -eu
build=${1:-build}
dir="$build/demo"
mkdir -p "$dir"
cd "$dir"
if [ ! -f '!' ]; then
  printf '\rdemo\n\rrecords\n' | ../kz >/dev/null
  echo "Demo passwords: first \"demo\", second \"records\"."
fi
if [ ! -f employee.dat ] && [ -x ../sample_store ]; then
  ../sample_store
fi
exec ../payrota
