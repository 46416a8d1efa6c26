# Thin wrapper over CMake.
#   make         release build in build/
#   make test    sanitizer build in build-asan/, then every test through CTest;
#                then the whole-week test and a program ending with its records
#                loaded under valgrind from build-valgrind/
#   make demo    the programs, the package payrota.the and the sample-store
#                tool only, then the main program on the demo store (kept
#                between runs)
#   make demo-reset   the demo store made anew, then as make demo
#   make install      the release programs, man pages and manual under
#                     $(DESTDIR)$(PREFIX) (PREFIX defaults to /usr/local)
#   make uninstall    removes the files make install wrote (same DESTDIR), as
#                     listed in build/installed_files.txt
#   make package      a Debian package in build/package/
#   make package-check   make package, then lintian on it: no error, no warning
#   make fuzz    clang libFuzzer build in build-fuzz/, then every fuzz target
#                for FUZZ_SECONDS seconds, all at once
#   make stress  release build, then 1,000 kills of a saving process on a
#                store of 20,000 employees; no record file may be torn
#   make bench   release build in build-bench/, then the benchmark table
#
# Each target first installs the Debian packages it needs that the machine
# lacks (tools/install-deps.sh), then configures its build directory when the
# directory's configure line (the *_OPTIONS below) is not the one it was last
# configured with.

BUILD      ?= build
TEST_BUILD ?= build-asan
VALGRIND_BUILD ?= build-valgrind
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
FUZZ_SECONDS ?= 60
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
DEPS       := sh tools/install-deps.sh
# Looked up by the shell when the configure line runs, after the packages are
# installed (make expands a whole recipe before its first line runs).
GENERATOR   = $$(command -v ninja >/dev/null 2>&1 && echo -G Ninja)

# The configure line of each build directory. The test builds fail on any
# compiler warning; a user's release build does not.
RELEASE_OPTIONS  := -DCMAKE_BUILD_TYPE=Release -DPAYROTA_TESTS=OFF
TEST_OPTIONS     := -DCMAKE_BUILD_TYPE=Debug -DPAYROTA_SANITIZE=ON -DPAYROTA_WERROR=ON \
                    -DPAYROTA_FORMAT_CHECK=ON
VALGRIND_OPTIONS := -DCMAKE_BUILD_TYPE=Debug -DPAYROTA_TESTS=OFF -DPAYROTA_VALGRIND_WEEK=ON \
                    -DPAYROTA_WERROR=ON
FUZZ_OPTIONS     := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAYROTA_FUZZ=ON -DPAYROTA_TESTS=OFF \
                    -DPAYROTA_WERROR=ON
BENCH_OPTIONS    := -DCMAKE_BUILD_TYPE=Release -DPAYROTA_TESTS=OFF -DPAYROTA_BENCH=ON

# $(call configure_dir,DIR,OPTIONS[,ENVIRONMENT]) configures DIR unless it was
# configured with this very line, which DIR/configure-line keeps. A changed
# line configures DIR afresh, so that an option dropped from the line leaves
# the cache too; the objects stay and only what the change touches is
# rebuilt.
configure_dir = line='$(strip $(3) $(2))'; \
  if [ ! -f $(1)/CMakeCache.txt ] || [ "$$(cat $(1)/configure-line 2>/dev/null)" != "$$line" ]; then \
    $(3) cmake --fresh -S . -B $(1) $(GENERATOR) $(2) && printf '%s\n' "$$line" > $(1)/configure-line; \
  fi

.PHONY: all build configure test demo demo-reset install uninstall package package-check fuzz \
        stress bench clean

all: build

# The release build holds the programs, the manual, the package and the man
# pages; the tests live in the test builds.
configure:
	@$(DEPS) build
	@$(call configure_dir,$(BUILD),$(RELEASE_OPTIONS))

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test:
	@$(DEPS) test
	@$(call configure_dir,$(TEST_BUILD),$(TEST_OPTIONS))
	cmake --build $(TEST_BUILD) -j $(JOBS)
	ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)
	@$(call configure_dir,$(VALGRIND_BUILD),$(VALGRIND_OPTIONS))
	cmake --build $(VALGRIND_BUILD) -j $(JOBS) --target week_tests records_held_at_exit
	ctest --test-dir $(VALGRIND_BUILD) --output-on-failure

demo: configure
	cmake --build $(BUILD) -j $(JOBS) --target payrota kz install_program payrota-tool \
	  payrota_package sample_store
	@sh tools/demo.sh $(BUILD)

demo-reset:
	rm -rf $(BUILD)/demo
	@$(MAKE) --no-print-directory demo

# make install keeps its own copy of CMake's install manifest: each cpack
# run rewrites build/install_manifest.txt with the package's files.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@cp $(BUILD)/install_manifest.txt $(BUILD)/installed_files.txt

uninstall:
	@DESTDIR="$(DESTDIR)" sh tools/uninstall.sh $(BUILD)/installed_files.txt

package: build
	@$(DEPS) package
	cd $(BUILD) && cpack

package-check: package
	@sh tests/packaging/check_package.sh $(BUILD)/package/payrota_*.deb

fuzz:
	@$(DEPS) fuzz
	@sh fuzz/check_toolchain.sh
	@$(call configure_dir,$(FUZZ_BUILD),$(FUZZ_OPTIONS),CC=clang CXX=clang++)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@sh fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

stress: build
	$(BUILD)/save_kill_stress --kills 1000 --employees 20000

bench:
	@$(DEPS) bench
	@$(call configure_dir,$(BENCH_BUILD),$(BENCH_OPTIONS))
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	$(BENCH_BUILD)/payrota_bench

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(VALGRIND_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
