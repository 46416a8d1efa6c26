#!/bin/sh
# Tells whether clang can build libFuzzer programs, and what to install when
# it cannot (Debian package names).
if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
  echo "make fuzz needs clang and clang++: apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi
probe=$(mktemp -d) || exit 1
trap 'rm -rf "$probe"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, std::size_t) { return 0; }' \
  > "$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
    >"$probe/log" 2>&1; then
  cat "$probe/log" >&2
  echo "make fuzz needs clang's libFuzzer and sanitizer runtimes:" \
       "apt-get install libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev" >&2
  exit 1
fi
