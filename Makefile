# Front door: `make run` and `make test` do all the set-up on a fresh Debian 12 machine.
#   make run            install what the program needs, build the program alone, open the window
#   make test           install the rest, build everything, run every test (CTest), then fuzz
#                       FUZZ_RUNS inputs (2000) with the fixed seed FUZZ_SEED (1): the same
#                       result on every run of a commit (FUZZ_SECONDS=0 or FUZZ_RUNS=0: no fuzzing)
#   make test SANITIZE=1  the tests under AddressSanitizer + UndefinedBehaviorSanitizer
#   make bench          build and run the benchmarks (optimised build)
#   make fuzz           fuzz the headless window (clang, libFuzzer) for FUZZ_SECONDS (60) with a
#                       fresh random seed, growing the corpus kept in build-fuzz/corpus/
#   make package        build a Debian package with CPack

SANITIZE ?= 0
FUZZ_SECONDS ?= 60
FUZZ_RUNS ?= 2000
FUZZ_SEED ?= 1
JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
BUILD_DIR ?= build-sanitize
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON
else
BUILD_DIR ?= build
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

.PHONY: deps configure build run test bench fuzz package clean

deps:
	@bash scripts/install-deps.sh test

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DBUILD_TESTING=ON -DVORN_BUILD_BENCH=ON >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone. A build folder that `make test` configured keeps its settings: only the
# program's target is built from it.
run:
	@bash scripts/run-window.sh --check-display
	@bash scripts/install-deps.sh run
	@test -f $(BUILD_DIR)/build.ninja || \
	  cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DBUILD_TESTING=OFF -DVORN_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target vorn
	@bash scripts/run-window.sh $(BUILD_DIR)

# CTest first, so that a broken test shows at once and a fuzz finding cannot hide its results.
test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@[ "$(FUZZ_SECONDS)" = 0 ] || [ "$(FUZZ_RUNS)" = 0 ] || bash fuzz/fuzz.sh check $(FUZZ_RUNS) $(FUZZ_SEED)

bench: deps
	@cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@cmake --build build-bench --target run-benchmarks

fuzz: deps
	@bash fuzz/fuzz.sh run $(FUZZ_SECONDS)

package: build
	@cd $(BUILD_DIR) && cpack -G DEB

clean:
	@rm -rf build build-sanitize build-bench build-fuzz
