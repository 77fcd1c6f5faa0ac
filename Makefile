# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=
SECONDS ?= 60

.PHONY: setup build run test test-sanitize bench fuzz clean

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
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/run-tests

# Builds the loaders' fuzz targets (clang, libFuzzer) and runs each for SECONDS seconds.
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@bash scripts/fuzz $(SECONDS)

bench: build
	./build/default/rumpus-bench $(ARGS)

clean:
	rm -rf build
