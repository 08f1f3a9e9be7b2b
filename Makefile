# Entry points. Each installs missing Debian packages first (scripts/install-deps):
# `make play` only what building and running the game needs, the others the rest too.
.PHONY: deps game-deps game play build debug test fuzz bench soak deb format clean web serve-web web-deps test-web

FUZZ_SECONDS ?= 30
ARGS ?=

deps:
	@scripts/install-deps

game-deps:
	@scripts/install-deps game

# The game alone (no tests, benchmarks or tools), in build/game.
game: game-deps
	cmake --preset game >/dev/null
	cmake --build --preset game

# Starts the game; flags go in ARGS, e.g. make play ARGS="--lang zh".
play: game
	build/game/bin/blockaway $(ARGS)

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug

test: build debug web
	ctest --preset release
	ctest --preset debug
	$(MAKE) --no-print-directory fuzz
	$(MAKE) --no-print-directory test-web

# The browser tests of the web page, in headless Chromium (screenshots in build/web-test).
test-web:
	tests/web/run-browser-tests build/release/bin/blockaway build/web build/web-test

# Runs every fuzz target for FUZZ_SECONDS each.
fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	scripts/run-fuzzers build/fuzz/bin $(FUZZ_SECONDS)

# Kills, rescues cut short and stores that cannot be written, SOAK_ROUNDS
# rounds each (default 200); `make test` runs 20 of each.
SOAK_ROUNDS ?= 200
soak: build
	SOAK_ROUNDS=$(SOAK_ROUNDS) nice scripts/soak build/release/bin assets

bench: build
	scripts/run-benchmarks build/release/bin

# The Debian package, in build/release/package/.
deb: build
	cpack --config build/release/CPackConfig.cmake -B build/release/package

# The web page: the libraries are built once from Debian's source packages into
# build/web-deps; the game and the page's static files go to build/web.
web-deps:
	@scripts/install-deps web
	scripts/web/fetch-sources build/web-deps
	scripts/web/build-libs build/web-deps/src build/web-deps/prefix

web: build web-deps
	build/release/bin/blockaway-icons --web build/web
	emcmake cmake --preset web >/dev/null
	cmake --build --preset web

WEB_PORT ?= 8018
serve-web: web
	@echo "serve-web: http://127.0.0.1:$(WEB_PORT)/"
	cd build/web && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
