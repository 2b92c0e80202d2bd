# The front door: `make demo`, `make test`, `make bench`, `make fuzz`.
SHELL := /bin/bash
JOBS := $(shell nproc)
# Debian packages: compilers for the three builds, GoogleTest, widl and the IDL files it
# imports, Wine (64-bit only: this kernel runs no 32-bit Linux programs), Xvfb for the
# window tests, clang's libFuzzer for `make fuzz`.
PACKAGES := cmake make g++ python3 googletest libgtest-dev g++-mingw-w64-x86-64 g++-mingw-w64-i686 \
  mingw-w64-tools libwine-dev wine wine64 xvfb xauth clang libclang-rt-14-dev

NATIVE := build/native
WIN64 := build/win64
WIN32 := build/win32
BENCH := build/bench

.PHONY: all deps build test demo bench fuzz clean

all: build

deps:
	@tools/install-deps $(PACKAGES)

build: deps
	cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(NATIVE) -j$(JOBS)
	cmake -S . -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(WIN64) -j$(JOBS)
	cmake -S . -B $(WIN32) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(WIN32) -j$(JOBS)

test: build
	ctest --test-dir $(NATIVE) --output-on-failure -j$(JOBS)
	xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir $(WIN64) --output-on-failure -j$(JOBS)

demo: build
	tools/demo/run $(WIN64)

bench: deps
	cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DTW_SANITIZE=OFF >/dev/null
	cmake --build $(BENCH) -j$(JOBS)
	cmake -S . -B $(WIN64) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(WIN64) -j$(JOBS)
	tools/bench $(BENCH) $(WIN64)

fuzz: deps
	tools/fuzz build/fuzz $${FUZZ_SECONDS:-600}

clean:
	rm -rf build
