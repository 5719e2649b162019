# make run   - install what is missing, build, pack the demo content, start the game
# make test  - install what is missing, build and run every test (headless)
# make bench - build and run the benchmarks
# make test-sanitize - the tests again under AddressSanitizer and UBSan
# make fuzz  - build the fuzzers (the readers' and the script APIs') with clang
#              and run each for FUZZ_TIME seconds (FUZZERS="xml scriptapi"
#              picks some)
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_TIME ?= 180
FUZZERS ?=

.PHONY: all deps build run test bench test-sanitize fuzz clean

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
		cd $(BUILD)/bin && ./kestrun; \
	else \
		echo "No display: running under a private X server"; \
		cd $(BUILD)/bin && ../../tools/headless.sh ./kestrun; \
	fi

test: build
	tools/headless.sh ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

test-sanitize: deps
	$(MAKE) build BUILD=build-sanitize CMAKE_FLAGS="-DTARN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
		tools/headless.sh ctest --test-dir build-sanitize -j $(JOBS) --output-on-failure

bench: deps
	cmake -S . -B $(BUILD) -DTARN_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; tools/headless.sh $$b || exit 1; done

build-fuzz/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DTARN_FUZZ=ON -DTARN_TESTS=OFF

fuzz:
	@tools/install-deps.sh fuzz
	$(MAKE) build-fuzz/CMakeCache.txt
	cmake --build build-fuzz --target fuzzers -j $(JOBS)
	tools/fuzz.sh build-fuzz $(FUZZ_TIME) $(FUZZERS)

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
