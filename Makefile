# Front door: `make run` and `make test` do all the set-up on a fresh Debian 12 machine.
#   make run            install what is missing, build, open the window
#   make test           the same set-up, a minute of fuzzing, then every test (CTest)
#   make test SANITIZE=1  the tests under AddressSanitizer + UndefinedBehaviorSanitizer
#   make bench          build and run the benchmarks (optimised build)
#   make fuzz           fuzz the headless window (clang, libFuzzer); FUZZ_SECONDS=N for N seconds
#   make package        build a Debian package with CPack

SANITIZE ?= 0
FUZZ_SECONDS ?= 60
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
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run-window.sh $(BUILD_DIR)

test: build
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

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
