#!/bin/sh
# Removes the files an install wrote, as listed one path a line in CMake's
# install manifest, under $DESTDIR when set (the manifest leaves it out),
# and names each. Directories stay: they may hold other programs' files.
# Once every file is gone the manifest goes too; when none of them was there
# (another DESTDIR?) it stays, and the uninstall fails.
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
removed=0
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  file=$destdir$file
  if [ -e "$file" ] || [ -L "$file" ]; then
    if rm -f -- "$file"; then
      echo "Removed $file"
      removed=$((removed + 1))
    else
      status=1
    fi
  else
    echo "Already gone: $file"
  fi
done < "$manifest"
if [ $removed -eq 0 ]; then
  echo "uninstall: none of the files in $manifest is there${destdir:+ under $destdir};" \
       "was it installed with another DESTDIR?" >&2
  exit 1
fi
[ $status -ne 0 ] || rm -f -- "$manifest"
exit $status
