#!/bin/sh
# Installs a build into a scratch DESTDIR and checks the tree a user gets:
# the two programs on PATH, their man pages, the manual and the README, and
# no program named install (it would shadow install(1)).
# Usage: check_installed_tree.sh BUILD_DIR
set -eu
build=$1
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr/local >/dev/null
root="$dest/usr/local"
status=0
for file in bin/payrota bin/kz share/man/man1/payrota.1 share/man/man1/kz.1 \
            share/doc/payrota/PAYROTA.DOC share/doc/payrota/README.md; do
  if [ ! -f "$root/$file" ]; then
    echo "missing: $file"
    status=1
  fi
done
for program in payrota kz; do
  [ -x "$root/bin/$program" ] || { echo "not executable: bin/$program"; status=1; }
done
if [ -e "$root/bin/install" ]; then
  echo "bin/install must not be installed"
  status=1
fi
if [ -x "$root/bin/payrota" ]; then
  version=$("$root/bin/payrota" --version) || { echo "payrota --version failed"; status=1; }
  case "$version" in
    payrota\ [0-9]*) ;;
    *) echo "unexpected payrota --version: $version"; status=1 ;;
  esac
fi
unexpected=$(cd "$root" && find . -type f | grep -v -e '^./bin/payrota$' -e '^./bin/kz$' \
  -e '^./share/man/man1/payrota.1$' -e '^./share/man/man1/kz.1$' \
  -e '^./share/doc/payrota/PAYROTA.DOC$' -e '^./share/doc/payrota/README.md$' || true)
if [ -n "$unexpected" ]; then
  echo "unexpected files installed: $unexpected"
  status=1
fi
exit $status
