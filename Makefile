# The front door: `make demo`, `make test`, `make bench`, `make fuzz`, `make screenshots`,
# `make format`.
SHELL := /bin/bash
# The builds' own make runs need not announce every directory they enter.
MAKEFLAGS += --no-print-directory
JOBS := $(shell nproc)
# Debian packages: compilers for the three builds and their objdump (the export checks),
# GoogleTest, widl and the IDL files it imports, Wine (64-bit only: this kernel runs no
# 32-bit Linux programs), Xvfb for the window tests, clang's libFuzzer for `make fuzz`,
# the locales that Wine takes the ANSI code page from, Wine's own fonts (the dialogs'
# Tahoma, the Marlett glyphs of caption buttons and check marks), and clang-format, whose
# shape the sources keep (`make format`; the test run fails on a file that lacks it).
PACKAGES := cmake make g++ python3 googletest libgtest-dev g++-mingw-w64-x86-64 g++-mingw-w64-i686 \
  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 mingw-w64-tools libwine-dev wine wine64 \
  xvfb xauth clang libclang-rt-14-dev locales fonts-wine clang-format
# Every locale a test runs Wine under: code page 1252 for all, 932 for one variant.
LOCALES := en_US.UTF-8 ja_JP.UTF-8

NATIVE := build/native
WIN64 := build/win64
WIN32 := build/win32
BENCH := build/bench

.PHONY: all deps build test demo bench fuzz screenshots format clean

all: build

deps:
	@tools/install-deps $(addprefix --locale=,$(LOCALES)) $(PACKAGES)

build: deps
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(NATIVE) -j$(JOBS)
	cmake -S . -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(WIN64) -j$(JOBS)
	cmake -S . -B $(WIN32) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(WIN32) -j$(JOBS)

# Every test must run and pass: a GoogleTest program that skips a test fails (see
# tools/gtest-verdict), and so does a tree without tests. The 32-bit tree has only its
# export checks, which need no Wine. The window tests need the prefix's Wine server started
# on their display, not one left running without a display by `make demo`. The fuzz targets
# are built with clang as `make fuzz` builds them (g++ accepts lines that clang's warnings
# refuse) and run for a few seconds each over their seeds, so that `make fuzz` cannot rot
# unseen; the long run stays with `make fuzz`.
CTEST := ctest --output-on-failure --no-tests=error -j$(JOBS)
FUZZ := build/fuzz
test: build
	$(CTEST) --test-dir $(NATIVE)
	tools/fuzz --brief $(FUZZ) 12
	$(CTEST) --test-dir $(WIN32)
	tools/wine-run --stop $(WIN64)/wineprefix
	xvfb-run -a -s "-screen 0 1280x1024x24" $(CTEST) --test-dir $(WIN64)

demo: build
	tools/demo/run $(WIN64)

bench: deps
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DTW_SANITIZE=OFF >/dev/null
	cmake --build $(BENCH) -j$(JOBS) --target benchmarks
	cmake -S . -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(WIN64) -j$(JOBS)
	tools/bench $(BENCH) $(WIN64)

fuzz: deps
	tools/fuzz $(FUZZ) $${FUZZ_SECONDS:-600}

# The pictures that the README shows: every window test made with tw_wine_desktop_test runs
# with TW_SCREENSHOT_DIR set, and what it saves into ScreenshotFolder() lands here.
screenshots: deps
	cmake -S . -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(WIN64) -j$(JOBS)
	rm -f docs/screenshots/*.png
	mkdir -p docs/screenshots
	tools/wine-run --stop $(WIN64)/wineprefix
	TW_SCREENSHOT_DIR=$(CURDIR)/docs/screenshots xvfb-run -a -s "-screen 0 1280x1024x24" \
	  ctest --test-dir $(WIN64) -L desktop --output-on-failure --no-tests=error

# Formats every C++ source of the tree with .clang-format (clang-format 14).
format: deps
	tools/format

clean:
	rm -rf build
