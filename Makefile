# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build run test test-sanitize bench clean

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

bench: build
	./build/default/rumpus-bench $(ARGS)

clean:
	rm -rf build
