# Thin wrapper over CMake.
#   make         release build in build/
#   make test    sanitizer build in build-asan/, then every test through CTest
#   make demo    release build, then the main program on a sample store
#   make stress  release build, then 1,000 kills of a saving process on a
#                store of 20,000 employees; no record file may be torn

BUILD      ?= build
TEST_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
GENERATOR  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all build test demo stress clean

all: build

build:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test:
	@test -f $(TEST_BUILD)/CMakeCache.txt || cmake -S . -B $(TEST_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DPAYROTA_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)

demo: build
	@sh tools/demo.sh $(BUILD)

stress: build
	$(BUILD)/save_kill_stress --kills 1000 --employees 20000

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
