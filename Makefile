# Karvel-16: `make run` and `make test` do all the set-up on a fresh machine.
JOBS ?= $(shell nproc)
FILE ?=
FUZZ_SECONDS ?= 60
# The preset of the main build and test run: default, or ci (warnings are errors).
PRESET ?= default
PREFIX ?= /usr/local

.PHONY: deps build run install test test-format test-default test-asan test-fuzz test-arm64 bench clean

deps:
	@bash scripts/setup-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	@bash scripts/run-editor.sh "$(FILE)"

install: build
	cmake --install build/default --prefix "$(PREFIX)"

test: deps test-format test-default test-asan test-fuzz

test-format:
	@bash scripts/check-format.sh

test-default:
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)
	ctest --preset $(PRESET) -j $(JOBS)

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The core and the CLI built for aarch64, their tests run under qemu-user.
test-arm64:
	@bash scripts/setup-deps.sh --arm64
	cmake --preset arm64
	cmake --build --preset arm64 -j $(JOBS)
	ctest --preset arm64 -j $(JOBS)

test-fuzz:
	@if [ -f fuzz/CMakeLists.txt ]; then \
	  cmake --preset fuzz && cmake --build --preset fuzz -j $(JOBS) && \
	  bash scripts/run-fuzz.sh build/fuzz $(FUZZ_SECONDS); \
	fi

bench: build
	./build/default/bench/karvel16_bench
	bash bench/show-vs-cat.sh build/default/cli/karvel16-cli
	bash bench/cli-floor.sh build/default/cli/karvel16-cli

clean:
	rm -rf build
