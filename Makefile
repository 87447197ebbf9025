# The two commands a fresh Debian machine needs: `make run` and `make test`.
# Both install the missing Debian packages first (tools/install-deps).
BUILD ?= build
ASAN_BUILD ?= build-asan
CLANG_BUILD ?= build-clang
ARM64_BUILD ?= build-arm64
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# `make fuzz`: seconds per fuzz target, and how many targets run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2

.PHONY: all deps build run test test-asan test-clang cross-arm64 bench fuzz format check-format clean

all: build

deps:
	@bash tools/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# A window when a display exists; otherwise a headless autoplay run that prints what happens.
run: build
	@bash tools/run-game $(BUILD)/garbage-truck $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGT_SANITIZE=ON -DGT_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 900

# clang with LLVM's libc++, the compiler and library of the Android NDK (GoogleTest built from source).
test-clang: deps
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DGT_LIBCXX=ON -DGT_BUILD_BENCH=OFF
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# 64-bit ARM: Debian's cross toolchain and :arm64 libraries; every test runs under qemu-user
# (tools/run-aarch64), at most ARM64_JOBS at a time: each emulated test takes a core.
ARM64_JOBS ?= 4
cross-arm64:
	@bash tools/install-deps --cross-arm64
	cmake -S . -B $(ARM64_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DGT_BUILD_BENCH=OFF
	cmake --build $(ARM64_BUILD) -j $(JOBS)
	cd $(ARM64_BUILD) && ctest --output-on-failure -j $(ARM64_JOBS) --timeout 1800

bench: build
	@bash tools/run-benchmarks $(BUILD)

# libFuzzer targets built with clang in their own folder (docs/FUZZING.md); fails on any crash,
# leak or sanitizer report.
fuzz: deps
	FUZZ_BUILD=$(abspath $(FUZZ_BUILD)) FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_BUILD_JOBS=$(JOBS) \
		bash tools/run-fuzz

# Every tracked C and C++ file through .clang-format; `check-format` only checks what changed since main.
format: deps
	git ls-files -z '*.h' '*.hpp' '*.c' '*.cpp' | xargs -0 clang-format -i

check-format: deps
	tools/check-format

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CLANG_BUILD) $(ARM64_BUILD) $(FUZZ_BUILD)
