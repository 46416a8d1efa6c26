#!/bin/sh
# Removes the files an install wrote, as listed one path a line in CMake's
# install manifest, under $DESTDIR when set (the manifest leaves it out),
# and names each. Directories stay: they may hold other programs' files.
# Once every file is gone the manifest goes too.
# Usage: [DESTDIR=DIR] uninstall.sh MANIFEST
set -u
manifest=${1:?usage: uninstall.sh MANIFEST}
destdir=${DESTDIR:-}
if [ ! -f "$manifest" ]; then
  echo "uninstall: there is no $manifest, so nothing is known to be installed" \
       "(make install writes it)" >&2
  exit 1
fi
status=0
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  file=$destdir$file
  if [ -e "$file" ] || [ -L "$file" ]; then
    if rm -f -- "$file"; then
      echo "Removed $file"
    else
      status=1
    fi
  else
    echo "Already gone: $file"
  fi
done < "$manifest"
[ $status -ne 0 ] || rm -f -- "$manifest"
exit $status
