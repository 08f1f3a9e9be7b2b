# Entry points. Each installs missing Debian packages first (scripts/install-deps).
.PHONY: deps build debug play test fuzz bench format clean

FUZZ_SECONDS ?= 30

deps:
	@scripts/install-deps

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug

play: build
	build/release/bin/blockaway

test: build debug
	ctest --preset release
	ctest --preset debug
	$(MAKE) --no-print-directory fuzz

# Runs every fuzz target for FUZZ_SECONDS each.
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	scripts/run-fuzzers build/fuzz/bin $(FUZZ_SECONDS)

bench: build
	scripts/run-benchmarks build/release/bin

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
