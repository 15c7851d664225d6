# The README's two commands are `make run` and `make test`; `make bench` runs the benchmarks.
JOBS ?= $(shell nproc)
ASAN_DIR    := build/asan
FUZZ_DIR    := build/fuzz
RELEASE_DIR := build/release
BENCH_DIR   := build/bench
RUN_DIR     := build/run
# The clang of the fuzz build and the formatter; install-deps.sh installs this version.
LLVM_VERSION ?= 14
export LLVM_VERSION

# Each build is itself parallel (cmake --build -j): `make -j test` still installs once, then builds
# one configuration after another.
.NOTPARALLEL:

.PHONY: deps test test-asan test-fuzz test-release check-format run bench clean

deps:
	@bash scripts/install-deps.sh

test: deps check-format test-asan test-fuzz test-release

test-asan:
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DORBIK_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS) -LE e2e

test-fuzz:
	@# CMake drops every option with a cache made by another compiler: start that one afresh.
	@grep -qs '^CMAKE_CXX_COMPILER:.*=.*clang++-$(LLVM_VERSION)$$' $(FUZZ_DIR)/CMakeCache.txt || rm -rf $(FUZZ_DIR)
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBIK_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang-$(LLVM_VERSION) -DCMAKE_CXX_COMPILER=clang++-$(LLVM_VERSION)
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	cd $(FUZZ_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS) -L fuzz

test-release:
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	cd $(RELEASE_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS)

check-format: deps
	@bash scripts/check-format.sh clang-format-$(LLVM_VERSION)

run: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	@bash scripts/run.sh $(RELEASE_DIR) $(RUN_DIR)

bench:
	@bash scripts/install-deps.sh bench
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DORBIK_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@bash scripts/bench.sh $(BENCH_DIR)

clean:
	rm -rf build
