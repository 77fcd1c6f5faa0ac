# The two commands of the README. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build run test test-sanitize bench clean assets balance contact-sheet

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

# Content: the generated assets, the balance report and the contact sheet (docs/).
assets: setup
	python3 tools/content/generate.py

balance: build
	python3 tools/content/balance.py --game build/default/rumpus --out docs/balance

contact-sheet: build
	python3 tools/content/contact_sheet.py --game build/default/rumpus --out docs/contact-sheet.png

clean:
	rm -rf build
