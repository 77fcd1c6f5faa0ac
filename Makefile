# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=
SECONDS ?= 60

.PHONY: setup build run test format tidy test-sanitize bench soak fuzz clean assets balance contact-sheet filmstrip web test-web serve-web package

setup:
	@bash scripts/setup

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	./build/default/rumpus $(ARGS)

test: build
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@bash scripts/run-tests

# Formats every C++ source as .clang-format says (make test fails on any that is not).
format:
	@FIX=1 bash scripts/check-format

# Runs clang-tidy (.clang-tidy) over every translation unit of the default build that changed since its
# last clean check (CI runs it after make test).
tidy: setup
	@cmake --preset default >/dev/null
	@bash scripts/check-tidy

# A Debian package of the release build for players: build/release/rumpus_VERSION_ARCH.deb.
package: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@cd build/release && cpack -G DEB

# Builds the loaders' fuzz targets (clang, libFuzzer; in the sanitize tree) and runs each for SECONDS seconds.
fuzz: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize --target fuzzers -j $(JOBS)
	@bash scripts/fuzz $(SECONDS)

bench: build
	./build/default/rumpus-bench $(ARGS)

# The bot plays LEVELS levels in one run under the address, leak and undefined-behaviour sanitizers
# (an optimised build of its own); see scripts/soak for what fails it. Not part of the tests.
LEVELS ?= 500
soak: setup
	@cmake --preset sanitize -B build/soak -DRUMPUS_ENGINE_ONLY=OFF -DRUMPUS_BUILD_TESTS=OFF -DRUMPUS_FUZZ=OFF \
	  -DRUMPUS_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build/soak --target rumpus -j $(JOBS)
	@bash scripts/soak --binary build/soak/rumpus --levels $(LEVELS)

# Content: the generated assets, the balance report and the contact sheet (docs/).
assets: setup
	python3 tools/content/generate.py

balance: build
	python3 tools/content/balance.py --game build/default/rumpus --out docs/balance

contact-sheet: build
	python3 tools/content/contact_sheet.py --game build/default/rumpus --out docs/contact-sheet.png

# Twelve moments of a first session pictured in a window, with every text's contrast (docs/filmstrip.md).
filmstrip: build
	python3 tools/content/filmstrip.py --game build/default/rumpus --out docs/filmstrip.png

# The browser build: build/web/ (the page, its .js, .wasm and the packed assets), with its own
# toolchain (scripts/setup web) and libraries built once into build/web-deps/; its test drives the
# page in headless Chromium; serve-web serves it on 127.0.0.1:8080 to play it in a browser.
# Both builds, without threads and with (for cross-origin isolated pages); THREADS=0 only the first,
# WEB_DEBUG=1 with Emscripten's run-time checks and function names.
web:
	@bash scripts/web-build --jobs $(JOBS) $(if $(filter 0,$(THREADS)),--no-threads) $(if $(WEB_DEBUG),--debug)

test-web:
	@bash scripts/setup web
	@python3 scripts/test-web

serve-web:
	@python3 scripts/web_server.py

clean:
	rm -rf build
