# Karvel-16: `make run` and `make test` do all the set-up on a fresh machine.
JOBS ?= $(shell nproc)
FILE ?=
FUZZ_SECONDS ?= 60
# The preset of the main build and test run: default, or ci (warnings are errors).
PRESET ?= default
PREFIX ?= /usr/local

.PHONY: deps deps-build build run install uninstall deb test test-format test-default test-asan \
        test-fuzz test-arm64 windows test-windows windows-zip bench clean

# What the build and the tests need (the default preset builds both), or
# (deps-build) the build alone; apt runs only for packages that are missing.
deps-build:
	@bash scripts/setup-deps.sh build

deps:
	@bash scripts/setup-deps.sh

# Configured once; later builds re-run CMake themselves when a CMakeLists.txt changed.
build: deps
	@[ -f build/default/CMakeCache.txt ] || cmake --preset default
	cmake --build --preset default -j $(JOBS)

run: build
	@bash scripts/run-editor.sh "$(FILE)"

# Stripped programs; the install ends with the prefix's desktop caches brought
# up to date. Its list of files is kept for `make uninstall` (CPack and the
# tests install too, and would overwrite install_manifest.txt).
install: build
	cmake --install build/default --prefix "$(PREFIX)" --strip
	cp build/default/install_manifest.txt build/default/installed-files.txt

uninstall:
	cmake -DKARVEL16_MANIFEST=build/default/installed-files.txt -P cmake/Uninstall.cmake

# The Debian package, in build/deb: a build for /usr with exactly Debian's
# compiler and linker flags (DEB_BUILD_OPTIONS=noopt works), hardened, without
# the tests (scripts/configure-deb.sh).
deb: deps-build
	bash scripts/configure-deb.sh build/deb
	cmake --build build/deb -j $(JOBS)
	cd build/deb && cpack -G DEB
	@ls build/deb/*.deb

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

# The core and the CLI built for 64-bit Windows with mingw-w64 (static: no
# DLLs to ship), their tests run under wine in a prefix under build/windows.
windows:
	@bash scripts/setup-deps.sh --windows
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)

test-windows: windows
	ctest --preset windows -j $(JOBS)

# karvel16-cli-VERSION-windows-x86_64.zip: the program, README and LICENSE.
windows-zip: windows
	cmake -DBUILD=build/windows -DSOURCE=$(CURDIR) -P cmake/WindowsZip.cmake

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
