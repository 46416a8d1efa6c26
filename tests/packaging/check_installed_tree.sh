#!/bin/sh
# Installs a build into a scratch DESTDIR and checks the tree a user gets:
# the three programs on PATH, their gzipped man pages, the manual, the
# README, the copyright file, the gzipped changelog and payrota-tool's bash
# completion, and no program named install (it would shadow install(1)).
# Then the uninstall removes every file it installed and leaves only
# directories; under a DESTDIR that holds none of them, or without a
# manifest, it fails and says so.
# Usage: check_installed_tree.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr/local >/dev/null
root="$dest/usr/local"
status=0
expected="bin/payrota bin/kz bin/payrota-tool
share/man/man1/payrota.1.gz share/man/man1/kz.1.gz share/man/man1/payrota-tool.1.gz
share/doc/payrota/PAYROTA.DOC share/doc/payrota/README.md
share/doc/payrota/copyright share/doc/payrota/changelog.gz
share/bash-completion/completions/payrota-tool"
for file in $expected; do
  if [ ! -f "$root/$file" ]; then
    echo "missing: $file"
    status=1
  fi
done
for program in payrota kz payrota-tool; do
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
  # The changelog's newest entry is this version.
  head=$(gzip -dc "$root/share/doc/payrota/changelog.gz" 2>&1 | head -n 1)
  case "$head" in
    "payrota (${version#payrota }) "*) ;;
    *) echo "changelog.gz does not start with this version: $head"; status=1 ;;
  esac
fi
for page in payrota kz payrota-tool; do
  gzip -dc "$root/share/man/man1/$page.1.gz" 2>/dev/null | grep -q '^\.TH' ||
    { echo "share/man/man1/$page.1.gz is not a gzipped man page"; status=1; }
done
head -n 1 "$root/share/doc/payrota/copyright" 2>/dev/null |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  { echo "copyright is not in the machine-readable format"; status=1; }
grep -q '^License: Expat$' "$root/share/doc/payrota/copyright" 2>/dev/null ||
  { echo "copyright names no licence"; status=1; }
unexpected=$(cd "$root" && find . -type f | sed 's|^\./||' | while read -r file; do
  case " $(echo $expected) " in *" $file "*) ;; *) echo "$file" ;; esac
done)
if [ -n "$unexpected" ]; then
  echo "unexpected files installed: $unexpected"
  status=1
fi

manifest="$build/install_manifest.txt"
# Under the wrong DESTDIR nothing is there: the uninstall fails and keeps its
# manifest.
elsewhere=$(mktemp -d)
if DESTDIR="$elsewhere" sh "$source/tools/uninstall.sh" "$manifest" >/dev/null 2>&1; then
  echo "uninstall under a DESTDIR holding none of the files succeeded"
  status=1
fi
rmdir "$elsewhere"
[ -f "$manifest" ] || { echo "a failed uninstall dropped the manifest"; status=1; }
removed=$(DESTDIR="$dest" sh "$source/tools/uninstall.sh" "$manifest") ||
  { echo "uninstall failed: $removed"; status=1; }
for file in $expected; do
  case "$removed" in *"Removed $root/$file"*) ;; *) echo "uninstall did not name $file"; status=1 ;; esac
done
left=$(find "$dest" ! -type d)
[ -z "$left" ] || { echo "left after uninstall: $left"; status=1; }
[ ! -e "$manifest" ] || { echo "the manifest outlived the uninstall"; status=1; }
if message=$(DESTDIR="$dest" sh "$source/tools/uninstall.sh" "$manifest" 2>&1); then
  echo "uninstall without a manifest succeeded"
  status=1
fi
case "$message" in *"nothing is known to be installed"*) ;;
  *) echo "uninstall without a manifest said: $message"; status=1 ;; esac
exit $status
