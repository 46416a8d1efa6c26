# Thin wrapper over CMake.
#   make         release build in build/
#   make test    sanitizer build in build-asan/, then every test through CTest;
#                then the whole-week test under valgrind from build-valgrind/
#   make demo    release build, then the main program on a sample store

BUILD      ?= build
TEST_BUILD ?= build-asan
VALGRIND_BUILD ?= build-valgrind
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all build test demo clean

all: build

build:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test:
	@test -f $(TEST_BUILD)/CMakeCache.txt || cmake -S . -B $(TEST_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPAYROTA_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)
	@test -f $(VALGRIND_BUILD)/CMakeCache.txt || cmake -S . -B $(VALGRIND_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPAYROTA_TESTS=OFF -DPAYROTA_VALGRIND_WEEK=ON
	cmake --build $(VALGRIND_BUILD) -j $(JOBS) --target week_tests
	ctest --test-dir $(VALGRIND_BUILD) --output-on-failure

demo: build
	@sh tools/demo.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(VALGRIND_BUILD)
