#!/bin/sh
# Installs the Debian packages that the named make targets need and this
# machine lacks; a machine that has them all is left untouched and nothing is
# printed. Root runs apt-get itself, anyone else through sudo.
# Usage: install-deps.sh GROUP...
#   build    the release build, make demo, make install, make stress
#   test     make test: the unit, end-to-end and valgrind tests
#   package  make package and make package-check (dpkg-shlibdeps, lintian)
#   bench    make bench
#   fuzz     make fuzz (clang and its libFuzzer runtime)
#   all      every group above
# A machine without dpkg (not Debian) is left to CMake to report what is
# missing.
set -eu

packages_of() {
  case $1 in
    build)
      echo make cmake ninja-build g++ pkgconf libncurses-dev libcli11-dev nlohmann-json3-dev \
           libical-dev zlib1g-dev scdoc libsqlite3-dev libpq-dev libcairo2-dev libpango1.0-dev \
           fonts-dejavu-core ;;
    test)
      packages_of build
      # tmux drives the end-to-end tests, infocmp (ncurses-bin) picks its
      # terminal type and pyte replays the programs' output as a screen;
      # groff and man render the man pages; locales holds the sources
      # from which a test builds a locale whose decimal mark is a comma;
      # clang-format checks the layout of the code; postgresql's initdb and
      # pg_ctl run a throwaway server for the ledger's tests; poppler-utils'
      # pdfinfo and pdftotext read back what the rota and charts drew.
      echo libgtest-dev libgmock-dev tmux ncurses-bin python3-pyte groff-base man-db valgrind \
           locales clang-format postgresql poppler-utils ;;
    package)
      packages_of build
      echo dpkg-dev file lintian ;;
    bench)
      packages_of build
      echo libbenchmark-dev ;;
    fuzz)
      packages_of build
      echo clang libclang-rt-14-dev ;;
    all)
      for group in build test package bench fuzz; do packages_of $group; done ;;
    *)
      echo "install-deps: unknown group \"$1\" (build, test, package, bench, fuzz, all)" >&2
      return 1 ;;
  esac
}

if [ $# -eq 0 ]; then
  echo "usage: install-deps.sh GROUP... (build, test, package, bench, fuzz, all)" >&2
  exit 2
fi
wanted=
for group in "$@"; do
  wanted="$wanted $(packages_of "$group")"
done

command -v dpkg-query >/dev/null 2>&1 || exit 0

# One query for all: each known package prints its name and status, "ii "
# when installed; a package dpkg has never heard of prints nothing.
# shellcheck disable=SC2086 # the package list splits into words on purpose
installed=" "$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' $wanted 2>/dev/null |
              sed -n 's/^\([^ ]*\) ii *$/\1/p' | tr '\n' ' ')
missing=
for package in $wanted; do
  case " $missing " in *" $package "*) continue ;; esac
  case $installed in *" $package "*) continue ;; esac
  missing="$missing $package"
done
[ -n "$missing" ] || exit 0
missing=${missing# }

if [ "$(id -u)" -eq 0 ]; then
  as_root=
elif command -v sudo >/dev/null 2>&1; then
  as_root=sudo
else
  echo "install-deps: these Debian packages are missing: $missing" >&2
  echo "install-deps: installing them needs root, and sudo is not installed;" \
       "as root run: apt-get install $missing" >&2
  exit 1
fi

echo "install-deps: installing $missing"
# shellcheck disable=SC2086 # the package list splits into words on purpose
$as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
  { echo "install-deps: apt-get update failed" >&2; exit 1; }
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing ||
  { echo "install-deps: apt-get install failed: $missing" >&2; exit 1; }
